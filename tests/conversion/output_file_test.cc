/*
 * Drives an output that is written under a temporary name beside its target and takes the target's
 * name only when ReplaceTargets runs. TRun builds the folder, the export, the journal and then the
 * outputs; Put fills an output through its buffer, Finish completes it, and Replace moves the
 * finished ones into place together. The cases that use TRun let it go out of scope before their
 * final listing, since its end is what clears away the journal and any temporary left over.
 */
#include "conversion/durable/output_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/durable/file_buffer.h"
#include "conversion/durable/run_journal.h"
#include "tests/support/expect_io_error.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

// Writes bytes to output through its buffer, a buffer's size at a time.
void Put(TOutputFile& output, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kFileBufferSize);
    // Commit takes the end of the bytes written, not their count. A text of kFileBufferSize + 7
    // bytes goes round twice, with a full buffer and then with 7 bytes.
    char* const out = output.Reserve(size);
    std::memcpy(out, bytes.data(), size);
    output.Commit(out + size);
    bytes.remove_prefix(size);
  }
}

// One run's journal and outputs in a folder beside the export
// "eksport.txt", one for each target name.
struct TRun {
  TRun(const TTempFolder& folder, std::vector<std::string> names)
      : Folder(folder.Path()),
        Export(MakeExport(folder)),
        Journal(Folder, "eksport.txt", names) {
    // The index ties the three together: output n has target names[n] and the journal's temporary
    // name n.
    for (std::size_t n = 0; n < names.size(); ++n) {
      Outputs.push_back(std::make_unique<TOutputFile>(
          Folder, names[n], Journal.Names().Temporary(n)));
    }
  }
  // Static because it runs in the initializer list, before the run is complete. An export already
  // in the folder is kept as it is.
  static TFile MakeExport(const TTempFolder& folder) {
    if (!std::filesystem::exists(folder / "eksport.txt")) {
      WriteFile(folder / "eksport.txt", "export");
    }
    return TFile::OpenForReading(folder / "eksport.txt");
  }
  void Finish(std::vector<std::string_view> contents) {
    // contents is indexed without a check, so it needs an entry for each output, in the order of
    // the names.
    for (std::size_t n = 0; n < Outputs.size(); ++n) {
      Put(*Outputs[n], contents[n]);
      Outputs[n]->Finish(Export);
    }
  }
  void Replace() {
    // The pointers are borrowed for the call; Outputs goes on owning the objects.
    std::vector<TOutputFile*> outputs;
    for (const auto& output : Outputs) outputs.push_back(output.get());
    ReplaceTargets(Journal, "eksport.txt", outputs, Export,
                   [](const TIgnored&) {});
  }

  TFolder Folder;
  TFile Export;
  TRunJournal Journal;  // made before the outputs, gone after them
  std::vector<std::unique_ptr<TOutputFile>> Outputs;
};

TEST(TOutputFile, TargetChangesOnlyWhenReplaced) {
  const TTempFolder folder;
  WriteFile(folder / "a.adi", "old");
  {
    TRun run(folder, {"a.adi"});
    Put(*run.Outputs[0], "new ");
    // The 4 bytes of "new " are already committed here, so the full-size Reserve that follows has
    // to cope with a buffer in use.
    Put(*run.Outputs[0], std::string(kFileBufferSize + 7, 'x'));  // past it
    run.Outputs[0]->Finish(run.Export);
    // Finish alone must not touch the target: its old text stays until Replace.
    EXPECT_EQ(ReadFile(folder / "a.adi"), "old");
    run.Replace();
  }
  EXPECT_EQ(ReadFile(folder / "a.adi"),
            "new " + std::string(kFileBufferSize + 7, 'x'));
  EXPECT_EQ(folder.Listing(), "a.adi eksport.txt");
}

TEST(TOutputFile, AbandonedOutputLeavesNothing) {
  const TTempFolder folder;
  WriteFile(folder / "a.adi", "old");
  {
    TRun run(folder, {"a.adi"});
    Put(*run.Outputs[0], "new");
    EXPECT_NE(folder.Listing(), "a.adi");  // the temporary file is there
  }
  EXPECT_EQ(ReadFile(folder / "a.adi"), "old");
  EXPECT_EQ(folder.Listing(), "a.adi eksport.txt");
}

// A file or link standing at the temporary's name is not the run's to
// replace or remove.
TEST(TOutputFile, TakenTemporaryNameIsLeftAlone) {
  const TTempFolder folder;
  const TFolder open(folder.Path());
  const TRunJournal journal(open, "eksport.txt", {"a.adi"});
  const std::filesystem::path temporary =
      folder / journal.Names().Temporary(0);
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "link" : "file");
    if (link) {
      std::filesystem::remove(temporary);
      // The link points at nothing. If creating the temporary followed it, "elsewhere" would come
      // into being, which the check after the loop rules out.
      std::filesystem::create_symlink("elsewhere", temporary);
    } else {
      WriteFile(temporary, "someone else's");
    }
    const TIoError error = ExpectIoError(
        [&] {
          TOutputFile output(open, "a.adi", journal.Names().Temporary(0));
        },
        "Nie można utworzyć pliku \"" + temporary.string() +
            "\": plik o tej nazwie już istnieje");
    EXPECT_EQ(std::filesystem::is_symlink(temporary), link);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));
}

TEST(TOutputFile, MissingFolderThrows) {
  const TTempFolder folder;
  const TIoError error =
      ExpectIoError([&] { TFolder open(folder / "brak"); }, "File not found");
  EXPECT_EQ(error.Number(), ENOENT);
  EXPECT_EQ(error.Path(), folder / "brak");
}

// The second output cannot take its place (a folder stands there), so the
// first one, already placed, is put back: an earlier file as it was, a new
// one gone again.
TEST(ReplaceTargets, AllOrNone) {
  for (const bool earlierFile : {true, false}) {
    SCOPED_TRACE(earlierFile ? "earlier file" : "no earlier file");
    const TTempFolder folder;
    if (earlierFile) WriteFile(folder / "a.adi", "old");
    // A file cannot be renamed over a folder, so the second target fails after the first has been
    // placed.
    std::filesystem::create_directory(folder / "qsl_manager.txt");
    {
      TRun run(folder, {"a.adi", "qsl_manager.txt"});
      run.Finish({"new", ""});
      EXPECT_THROW(run.Replace(), TIoError);
    }
    EXPECT_EQ(folder.Listing(), earlierFile
                                    ? "a.adi eksport.txt qsl_manager.txt"
                                    : "eksport.txt qsl_manager.txt");
    if (earlierFile) {
      EXPECT_EQ(ReadFile(folder / "a.adi"), "old");
    }
  }
}

TEST(ReplaceTargets, ReplacesALinkNotItsTarget) {
  const TTempFolder folder;
  WriteFile(folder / "inny.txt", "keep");
  // The link is relative and leads to inny.txt beside it. Writing through it would change
  // inny.txt; replacing the name must leave that file alone.
  std::filesystem::create_symlink("inny.txt", folder / "a.adi");
  {
    TRun run(folder, {"a.adi"});
    run.Finish({"new"});
    run.Replace();
  }
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "a.adi"));
  EXPECT_EQ(ReadFile(folder / "a.adi"), "new");
  EXPECT_EQ(ReadFile(folder / "inny.txt"), "keep");
  EXPECT_EQ(folder.Listing(), "a.adi eksport.txt inny.txt");
}

}  // namespace

}  // namespace pelkonv
