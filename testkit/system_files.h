// What tests check of the file system that differs between systems.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace testkit {

// Whether a file or folder is its owner's alone, as the system keeps it:
// mode 0600 for a file and 0700 for a folder on Linux; on Windows, whose
// access lists stand where modes do, that it lies in the user's own profile
// folder (%USERPROFILE%), whose list lets no other user in.
::testing::AssertionResult OwnerOnly(const std::filesystem::path& path);

// Makes a named pipe at path (owner read/write); false where the file
// system has none (Windows).
bool MakeFifo(const std::filesystem::path& path);
// Opens a named pipe's writing end without waiting: -1 while no reader has
// it open.
int OpenFifoWriter(const std::filesystem::path& path);

// Links link to the folder target as a program of this system can without
// a privilege: a symbolic link on Linux, a junction on Windows. False where
// the system makes none (wine 8.0 makes no junctions).
bool LinkFolder(const std::filesystem::path& target, const std::filesystem::path& link);
// Whether LinkFolder works here, tried once in a temporary folder: the
// updater's own shared folders are such links.
bool FolderLinksWork();
// A symbolic link to a file; false where making one needs a privilege
// (Windows).
bool LinkFile(const std::filesystem::path& target, const std::filesystem::path& link);

// Whether a death test's child is a fork of the test (Linux), and so sees
// its fixture's folders; on Windows it is the test program started anew.
bool DeathTestsFork();
// Ends the process at once, as a kill from outside would, and the exit
// predicate of a death test that recognises that end.
[[noreturn]] void KillSelf();
std::function<bool(int)> KilledSelf();

}  // namespace testkit
