/*
 * Turns the notes into one sox command line, renders them to a temporary WAV file beside the
 * target and has lame encode that file. Both programs are looked up before a folder is created.
 */
#include "testkit/sound_writer.h"

#include <system_error>

#include "internal/base/format.h"
#include "internal/base/path.h"

namespace testkit {

namespace fs = std::filesystem;

base::Result<> WriteMP3(const fs::path& path, const std::vector<Note>& notes) {
  if (notes.empty()) return base::Failf("%s: a sound needs a note", base::PathToUTF8(path));
  TRY(FindProgram("sox"));
  TRY(FindProgram("lame"));
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return base::Failf("mkdir %s: %s", base::PathToUTF8(path.parent_path()), ec.message());

  const fs::path wav = base::PathToUTF8(path) + ".wav";
  std::vector<std::string> args{"-q", "-n", "-r", "22050", "-c", "1", "-b", "16", base::PathToUTF8(wav)};
  for (size_t i = 0; i < notes.size(); ++i) {
    const Note& n = notes[i];
    // A colon starts a new sox effects chain, which makes the next note follow the last one
    // instead of processing it.
    if (i > 0) args.push_back(":");
    const bool noise = n.wave.ends_with("noise");
    args.insert(args.end(), {"synth", base::Sprintf("%v", n.seconds), n.wave});
    // A rest is a silent note, so that it keeps its length.
    const bool rest = !noise && n.hertz <= 0;
    // A noise takes no frequency argument. A rest gets 440 as a valid pitch and is silenced by
    // volume 0.
    if (!noise) args.push_back(base::Sprintf("%v", rest ? 440.0 : n.hertz));
    args.insert(args.end(), {"vol", base::Sprintf("%v", rest ? 0.0 : n.volume)});
    args.insert(args.end(), {"fade", "t", base::Sprintf("%v", n.attack), base::Sprintf("%v", n.seconds),
                             base::Sprintf("%v", n.release)});
  }
  auto made = RunProgram("sox", args);
  if (made) made = RunProgram("lame", {"--quiet", "-b", "64", base::PathToUTF8(wav), base::PathToUTF8(path)});
  // Removed before the result is examined, so a failed run leaves no WAV file behind either.
  fs::remove(wav, ec);
  if (!made) return base::Failf("%s: %w", base::PathToUTF8(path), made.error());
  return {};
}

}  // namespace testkit
