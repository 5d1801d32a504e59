#include "conversion/output_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "conversion/file_buffer.h"
#include "tests/support/expect_io_error.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

// Writes bytes to output through its buffer, a buffer's size at a time.
void Put(TOutputFile& output, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kFileBufferSize);
    char* const out = output.Reserve(size);
    std::memcpy(out, bytes.data(), size);
    output.Commit(out + size);
    bytes.remove_prefix(size);
  }
}

TEST(TOutputFile, TargetChangesOnlyWhenReplaced) {
  const TTempFolder folder;
  WriteFile(folder / "a.adi", "old");
  {
    TOutputFile output(folder / "a.adi");
    Put(output, "new ");
    Put(output, std::string(kFileBufferSize + 7, 'x'));  // past the buffer
    output.Finish();
    EXPECT_EQ(ReadFile(folder / "a.adi"), "old");
    ReplaceTargets({&output});
  }
  EXPECT_EQ(ReadFile(folder / "a.adi"),
            "new " + std::string(kFileBufferSize + 7, 'x'));
  EXPECT_EQ(folder.Listing(), "a.adi");
}

TEST(TOutputFile, AbandonedOutputLeavesNothing) {
  const TTempFolder folder;
  WriteFile(folder / "a.adi", "old");
  {
    TOutputFile output(folder / "a.adi");
    Put(output, "new");
    EXPECT_NE(folder.Listing(), "a.adi");  // the temporary file is there
  }
  EXPECT_EQ(ReadFile(folder / "a.adi"), "old");
  EXPECT_EQ(folder.Listing(), "a.adi");
}

TEST(TOutputFile, TakenTemporaryNameIsLeftAlone) {
  const TTempFolder folder;
  WriteFile(folder / ".taken.tmp", "someone else's");
  std::filesystem::create_symlink("elsewhere", folder / ".link.tmp");
  const char* const names[] = {".taken.tmp", ".link.tmp", ".free.tmp"};
  int next = 0;
  {
    TOutputFile output(folder / "a.adi", [&] { return names[next++]; });
    EXPECT_EQ(output.Temporary(), folder / ".free.tmp");
    Put(output, "new");
    output.Finish();
    ReplaceTargets({&output});
  }
  EXPECT_EQ(ReadFile(folder / ".taken.tmp"), "someone else's");
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
  EXPECT_EQ(folder.Listing(), ".link.tmp .taken.tmp a.adi");
}

TEST(TOutputFile, MissingFolderThrows) {
  const TTempFolder folder;
  const TIoError error = ExpectIoError(
      [&] { TOutputFile output(folder / "brak" / "a.adi"); }, "File not found");
  EXPECT_EQ(error.Number(), ENOENT);
  EXPECT_EQ(error.Path().parent_path(), folder / "brak");
}

// The second output cannot take its place (a folder stands there), so the
// first one, already placed, is put back: an earlier file as it was, a new
// one gone again.
TEST(ReplaceTargets, AllOrNone) {
  for (const bool earlierFile : {true, false}) {
    SCOPED_TRACE(earlierFile ? "earlier file" : "no earlier file");
    const TTempFolder folder;
    if (earlierFile) WriteFile(folder / "a.adi", "old");
    std::filesystem::create_directory(folder / "qsl_manager.txt");
    {
      TOutputFile first(folder / "a.adi");
      TOutputFile second(folder / "qsl_manager.txt");
      Put(first, "new");
      first.Finish();
      second.Finish();
      EXPECT_THROW(ReplaceTargets({&first, &second}), TIoError);
    }
    EXPECT_EQ(folder.Listing(),
              earlierFile ? "a.adi qsl_manager.txt" : "qsl_manager.txt");
    if (earlierFile) {
      EXPECT_EQ(ReadFile(folder / "a.adi"), "old");
    }
  }
}

TEST(ReplaceTargets, ReplacesALinkNotItsTarget) {
  const TTempFolder folder;
  WriteFile(folder / "inny.txt", "keep");
  std::filesystem::create_symlink("inny.txt", folder / "a.adi");
  {
    TOutputFile output(folder / "a.adi");
    Put(output, "new");
    output.Finish();
    ReplaceTargets({&output});
  }
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "a.adi"));
  EXPECT_EQ(ReadFile(folder / "a.adi"), "new");
  EXPECT_EQ(ReadFile(folder / "inny.txt"), "keep");
}

}  // namespace

}  // namespace pelkonv
