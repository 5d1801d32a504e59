/*
 * Checks how the output paths are derived from the export's path, and how an output that is really
 * the export itself is recognised. The last case, x.adi, shows why both are needed: its derived
 * ADIF path is its own name.
 */
#include "conversion/durable/output_names.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

struct TNameCase {
  std::string_view Source;
  std::string_view Adif;
  std::string_view List;
};

TEST(OutputNames, BesideTheExport) {
  // Only the last extension of the file name is exchanged: log.2005.txt gives log.2005.adi, while
  // the dot in dir.x/eksport belongs to the folder, so .adi is appended.
  const TNameCase cases[] = {
      {"eksport.txt", "eksport.adi", "qsl_manager.txt"},
      {"log.2005.txt", "log.2005.adi", "qsl_manager.txt"},
      {"eksport", "eksport.adi", "qsl_manager.txt"},
      {"dir.x/eksport", "dir.x/eksport.adi", "dir.x/qsl_manager.txt"},
      {"/home/sp9/logi.stare/eksport.TXT", "/home/sp9/logi.stare/eksport.adi",
       "/home/sp9/logi.stare/qsl_manager.txt"},
      {"./eksport.txt", "./eksport.adi", "./qsl_manager.txt"},
      {"x.adi", "x.adi", "qsl_manager.txt"},
  };
  for (const TNameCase& c : cases) {
    EXPECT_EQ(AdifPathFor(c.Source).string(), c.Adif) << c.Source;
    EXPECT_EQ(ManagerListPathFor(c.Source).string(), c.List) << c.Source;
  }
}

TEST(IsSameFile, ComparesFilesNotOnlyNames) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", "x");
  WriteFile(folder / "inny.adi", "x");
  std::filesystem::create_hard_link(folder / "eksport.txt",
                                    folder / "twardy.adi");
  std::filesystem::create_symlink("eksport.txt", folder / "dowiazanie.adi");
  const auto source = folder / "eksport.txt";
  EXPECT_TRUE(IsSameFile(source, source));
  EXPECT_TRUE(IsSameFile(folder.Path() / "." / "eksport.txt", source));
  EXPECT_TRUE(IsSameFile(folder / "twardy.adi", source));
  EXPECT_TRUE(IsSameFile(folder / "dowiazanie.adi", source));
  EXPECT_FALSE(IsSameFile(folder / "inny.adi", source));
  // nowy.adi does not exist: the answer is false, not an error.
  EXPECT_FALSE(IsSameFile(folder / "nowy.adi", source));
}

}  // namespace

}  // namespace pelkonv
