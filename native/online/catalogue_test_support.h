// Tests only: writes a message catalogue file into a temporary artwork
// folder and publishes it; the fixture withdraws it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "native/online/catalogue.h"
#include "testkit/tempdir.h"

namespace online {

class CatalogueTest : public testing::Test {
 protected:
  // The three rows every catalogue needs.
  static constexpr const char* required = "INFOS_6\tsix %1\nERROR_89\terreur\nSRV_MSG_0\tmessage %1\n";

  void TearDown() override { ASSERT_TRUE(LoadMessages(empty_.path().string())); }

  // Writes the file as given and loads it.
  base::Result<> load(const std::string& content) {
    std::filesystem::create_directories(dir_.path() / "chat");
    std::ofstream(path(), std::ios::binary) << content;
    return LoadMessages(dir_.path().string());
  }
  // The required rows and these.
  void publish(const std::string& rows) {
    auto r = load(std::string(required) + rows);
    ASSERT_TRUE(r) << r.error().Message();
  }
  std::string path() const { return (dir_.path() / "chat" / "messages.tsv").string(); }

 private:
  testkit::TempDir dir_, empty_;
};

}  // namespace online
