// Two users share a folder (a group folder, a share, an unpacked archive,
// a USB stick): what one of them plants there, or holds, never makes the
// other's conversion change, move, remove or expose a file of the victim's
// beyond its own outputs, and never makes it hang. The victim's conversion
// runs as another user than root, so the tests run only as root (as CI
// does), who can make both users.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/faults/child.h"
#include "tests/faults/conversion.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The two users, by number only: no account is needed to run as one.
constexpr uid_t kVictim = 61001;
constexpr uid_t kAttacker = 61002;

constexpr char kRunId[] = "0123456789abcdef";
constexpr char kJournal[] = ".pelkonv-0123456789abcdef.journal";
constexpr char kVictimData[] = "the victim's own file\n";
constexpr char kAttackerData[] = "ATTACKER CONTENT\n";

// How long a conversion of the sample export may take here: far longer
// than it needs, far shorter than a hang.
constexpr std::chrono::seconds kLimit{20};

// What a file is: its bytes, owner, group and mode; "(none)" for no file.
std::string Described(const fs::path& path) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0) return "(none)";
  std::string text = std::to_string(status.st_uid) + ":" +
                     std::to_string(status.st_gid) + " " +
                     std::to_string(status.st_mode & 07777) + " ";
  if (S_ISREG(status.st_mode)) return text + ReadFile(path);
  if (S_ISLNK(status.st_mode)) return text + "-> " + fs::read_symlink(path).string();
  return text + (S_ISFIFO(status.st_mode) ? "(a FIFO)" : "(not a file)");
}

// A file made by owner with mode.
void Plant(const fs::path& path, const std::string& bytes, uid_t owner,
           mode_t mode) {
  WriteFile(path, bytes);
  ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

void PlantLink(const fs::path& path, const fs::path& to, uid_t owner) {
  fs::create_symlink(to, path);
  ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0);
}

std::string JournalText(const std::vector<std::string>& names,
                        bool replacing = true) {
  std::string text = "Pelkonv journal 2\n";
  for (const std::string& name : names) {
    text += std::to_string(name.size()) + " " + name + "\n";
  }
  return text + (replacing ? "replacing\n" : "");
}

// A shared folder with the victim's export and earlier outputs in it, and
// the victim's home beside it with a file of the victim's.
class TSharedFolder {
 public:
  explicit TSharedFolder(mode_t sharedMode = 01777, uid_t victim = kVictim)
      : victim_(victim) {
    ::chmod(top_.Path().c_str(), 0755);
    fs::create_directory(Shared());
    ::chmod(Shared().c_str(), sharedMode);
    fs::create_directory(Home());
    ::chown(Home().c_str(), victim, victim);
    Plant(Home() / "important.txt", kVictimData, victim, 0644);
    Plant(Shared() / "eksport.txt", SmallExport(), victim, 0644);
    Plant(Shared() / "eksport.adi", "earlier ADIF\r\n", victim, 0644);
    Plant(Shared() / "qsl_manager.txt", "earlier list\r\n", victim, 0644);
  }

  uid_t Victim() const { return victim_; }
  fs::path Shared() const { return top_ / "shared"; }
  fs::path Home() const { return top_ / "home_vic"; }
  // The name of the victim's lock.
  std::string Lock() const {
    return ".pelkonv-" + std::to_string(victim_) + ".lock";
  }

  // Converts the export as the victim.
  TChildResult Convert(std::optional<mode_t> umask = std::nullopt) const {
    TChildOptions options{Shared(), {}, {}, {}, {}, {}};
    if (victim_ != 0) options.User = victim_;
    options.Umask = umask;
    TChild child(Cli(), {"eksport.txt"}, options);
    return child.Wait(kLimit);
  }

  // The victim's hidden files in the shared folder.
  std::vector<std::string> VictimsLeftovers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Shared())) {
      struct stat status;
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".pelkonv-") &&
          ::lstat(entry.path().c_str(), &status) == 0 &&
          status.st_uid == victim_) {
        names.push_back(name);
      }
    }
    return names;
  }

 private:
  uid_t victim_;
  TTempFolder top_;
};

class OtherUsers : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can run as two users";
  }
};

// What another user plants at a run's hidden names, to be left alone.
struct TPlanted {
  const char* Name;
  std::function<void(const TSharedFolder&)> Plant;
  // The hidden names planted, which must stay as they are.
  std::vector<std::string> Names;
  // Those the run looks at and reports: the files a journal names are not
  // looked at when the journal itself is not the user's.
  std::vector<std::string> Reported = Names;
};

void PrintTo(const TPlanted& planted, std::ostream* os) { *os << planted.Name; }

const TPlanted kPlanted[] = {
    {"JournalNamingAFileElsewhere",
     [](const TSharedFolder& f) {
       Plant(f.Shared() / kJournal,
             JournalText({"eksport.txt", "../home_vic/important.txt"}),
             kAttacker, 0666);
       Plant(f.Shared() / ".pelkonv-0123456789abcdef-0.old", kAttackerData,
             kAttacker, 0666);
     },
     {kJournal, ".pelkonv-0123456789abcdef-0.old"},
     {kJournal}},
    {"JournalNamingAnAbsolutePath",
     [](const TSharedFolder& f) {
       Plant(f.Shared() / kJournal,
             JournalText({"eksport.txt",
                          (f.Home() / "important.txt").string()}),
             kAttacker, 0666);
       Plant(f.Shared() / ".pelkonv-0123456789abcdef-0.old", kAttackerData,
             kAttacker, 0666);
     },
     {kJournal, ".pelkonv-0123456789abcdef-0.old"},
     {kJournal}},
    {"JournalNamingTheExport",
     [](const TSharedFolder& f) {
       Plant(f.Shared() / kJournal, JournalText({"eksport.txt", "eksport.txt"}),
             kAttacker, 0666);
       Plant(f.Shared() / ".pelkonv-0123456789abcdef-0.old", kAttackerData,
             kAttacker, 0666);
     },
     {kJournal, ".pelkonv-0123456789abcdef-0.old"},
     {kJournal}},
    // Well-formed, naming the victim's own outputs: not the victim's, so
    // not read at all.
    {"JournalOfAnotherUser",
     [](const TSharedFolder& f) {
       Plant(f.Shared() / kJournal,
             JournalText({"eksport.txt", "eksport.adi", "qsl_manager.txt"}),
             kAttacker, 0600);
       Plant(f.Shared() / ".pelkonv-0123456789abcdef-0.old", kAttackerData,
             kAttacker, 0644);
     },
     {kJournal, ".pelkonv-0123456789abcdef-0.old"},
     {kJournal}},
    {"FifoAsJournal",
     [](const TSharedFolder& f) {
       ASSERT_EQ(::mkfifo((f.Shared() / kJournal).c_str(), 0666), 0);
       ASSERT_EQ(::chown((f.Shared() / kJournal).c_str(), kAttacker,
                         kAttacker), 0);
     },
     {kJournal}},
    {"FolderAsJournal",
     [](const TSharedFolder& f) {
       fs::create_directory(f.Shared() / kJournal);
       ASSERT_EQ(::chown((f.Shared() / kJournal).c_str(), kAttacker,
                         kAttacker), 0);
     },
     {kJournal}},
    // The victim's own run died after placing its first output; another
    // user has put links at its backup and its second temporary since.
    {"LinksBesideTheVictimsJournal",
     [](const TSharedFolder& f) {
       Plant(f.Shared() / kJournal,
             JournalText({"eksport.txt", "eksport.adi", "qsl_manager.txt"}),
             f.Victim(), 0600);
       PlantLink(f.Shared() / ".pelkonv-0123456789abcdef-0.old",
                 f.Home() / "important.txt", kAttacker);
       PlantLink(f.Shared() / ".pelkonv-0123456789abcdef-1.tmp",
                 f.Home() / "important.txt", kAttacker);
     },
     {".pelkonv-0123456789abcdef-0.old", ".pelkonv-0123456789abcdef-1.tmp"}},
    {"FileAtTheVictimsLock",
     [](const TSharedFolder& f) {
       Plant(f.Shared() / f.Lock(), kAttackerData, kAttacker, 0600);
     },
     {"(lock)"}},
    {"FifoAtTheVictimsLock",
     [](const TSharedFolder& f) {
       ASSERT_EQ(::mkfifo((f.Shared() / f.Lock()).c_str(), 0666), 0);
       ASSERT_EQ(::chown((f.Shared() / f.Lock()).c_str(), kAttacker,
                         kAttacker), 0);
     },
     {"(lock)"}},
};

class PlantedByAnotherUser
    : public OtherUsers,
      public testing::WithParamInterface<TPlanted> {};

// Root, who may read anything, is a victim too.
TEST_P(PlantedByAnotherUser, IsLeftAloneAndTheConversionSucceeds) {
  const TPlanted& planted = GetParam();
  for (const uid_t victim : {kVictim, uid_t{0}})
  for (const mode_t sharedMode : {mode_t{01777}, mode_t{0777}}) {
    SCOPED_TRACE(sharedMode == 01777 ? "sticky folder" : "open folder");
    SCOPED_TRACE(victim == 0 ? "root converts" : "a user converts");
    const TSharedFolder folder(sharedMode, victim);
    planted.Plant(folder);
    // The lock's name carries the victim's number.
    const auto named = [&folder](const std::string& name) {
      return name == "(lock)" ? folder.Lock() : name;
    };
    std::vector<std::string> before;
    for (const std::string& name : planted.Names) {
      before.push_back(Described(folder.Shared() / named(name)));
    }
    const std::string important = Described(folder.Home() / "important.txt");

    const TChildResult run = folder.Convert();

    EXPECT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
    EXPECT_EQ(run.Out, "9 QSO(s) zapisanych w pliku eksport.adi\n");
    for (const std::string& name : planted.Reported) {
      EXPECT_NE(run.Err.find("Pominięto plik \"" + named(name) + "\""),
                std::string::npos)
          << named(name) << " is not reported in: " << run.Err;
    }
    EXPECT_EQ(Described(folder.Home() / "important.txt"), important);
    for (std::size_t n = 0; n < planted.Names.size(); ++n) {
      EXPECT_EQ(Described(folder.Shared() / named(planted.Names[n])),
                before[n]);
    }
    EXPECT_EQ(ReadFile(folder.Shared() / "eksport.txt"), SmallExport());
    EXPECT_NE(ReadFile(folder.Shared() / "eksport.adi"), "earlier ADIF\r\n");
    EXPECT_EQ(folder.VictimsLeftovers(), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Plants, PlantedByAnotherUser, testing::ValuesIn(kPlanted),
    [](const testing::TestParamInfo<TPlanted>& info) {
      return std::string(info.param.Name);
    });

// Anyone who can read a folder can lock it: the conversion does not wait
// for such a lock.
TEST_F(OtherUsers, LockOnTheFolderKeepsNoOneWaiting) {
  const TSharedFolder folder;
  const int held = ::open(folder.Shared().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  const TChildResult run = folder.Convert();

  EXPECT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
  ::close(held);
}

// An earlier output of another user's is neither replaced nor linked to:
// the run says so before it writes anything, and leaves nothing behind.
TEST_F(OtherUsers, AnotherUsersOutputIsRefusedBeforeWriting) {
  const TSharedFolder folder;
  Plant(folder.Shared() / "qsl_manager.txt", kAttackerData, kAttacker, 0644);
  const std::string list = Described(folder.Shared() / "qsl_manager.txt");
  const std::string adif = Described(folder.Shared() / "eksport.adi");

  const TChildResult run = folder.Convert();

  EXPECT_TRUE(run.Exited(1)) << run.How();
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err,
            "Plik wynikowy \"qsl_manager.txt\" należy do innego użytkownika i "
            "nie zostanie zastąpiony!\n");
  EXPECT_EQ(Described(folder.Shared() / "qsl_manager.txt"), list);
  EXPECT_EQ(Described(folder.Shared() / "eksport.adi"), adif);
  EXPECT_EQ(folder.VictimsLeftovers(), std::vector<std::string>{});
}

// A private log stays private: new outputs are readable by no one who
// cannot read the export, replaced ones keep the earlier file's mode.
TEST_F(OtherUsers, OutputsAreNoMoreReadableThanTheExportOrTheEarlierFile) {
  struct TCase {
    const char* Name;
    mode_t Export;
    mode_t EarlierAdif;  // 0: no earlier file
    mode_t Umask;
    mode_t Adif;  // the ADIF file's mode afterwards
    mode_t List;  // the new list's
  };
  const TCase cases[] = {
      {"private export", 0600, 0, 022, 0600, 0600},
      {"export for the group", 0640, 0, 022, 0640, 0640},
      {"public export", 0644, 0, 022, 0644, 0644},
      {"strict umask", 0644, 0, 077, 0600, 0600},
      {"private earlier output", 0644, 0600, 022, 0600, 0644},
      {"public earlier output", 0600, 0664, 077, 0664, 0600},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSharedFolder folder;
    ::chmod((folder.Shared() / "eksport.txt").c_str(), c.Export);
    fs::remove(folder.Shared() / "qsl_manager.txt");
    if (c.EarlierAdif == 0) {
      fs::remove(folder.Shared() / "eksport.adi");
    } else {
      ::chmod((folder.Shared() / "eksport.adi").c_str(), c.EarlierAdif);
    }

    const TChildResult run = folder.Convert(c.Umask);

    ASSERT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
    struct stat adif, list;
    ASSERT_EQ(::stat((folder.Shared() / "eksport.adi").c_str(), &adif), 0);
    ASSERT_EQ(::stat((folder.Shared() / "qsl_manager.txt").c_str(), &list), 0);
    EXPECT_EQ(adif.st_mode & 07777, c.Adif);
    EXPECT_EQ(list.st_mode & 07777, c.List);
    EXPECT_EQ(adif.st_uid, kVictim);
  }
}

// A replaced output keeps its group where its owner may give it (root
// may), else loses the group's rights; and keeps its ACL and extended
// attributes.
TEST_F(OtherUsers, ReplacedOutputKeepsGroupAclAndAttributes) {
  for (const bool asRoot : {true, false}) {
    SCOPED_TRACE(asRoot ? "as root" : "as the victim");
    const TSharedFolder folder;
    const fs::path adif = folder.Shared() / "eksport.adi";
    const uid_t owner = asRoot ? 0 : kVictim;
    Plant(adif, "earlier ADIF\r\n", owner, 0640);
    ASSERT_EQ(::chown(adif.c_str(), owner, kAttacker), 0);
    ::chown((folder.Shared() / "eksport.txt").c_str(), owner, owner);
    ::chown((folder.Shared() / "qsl_manager.txt").c_str(), owner, owner);
    const std::string acl = "user:" + std::to_string(kAttacker) + ":r--";
    const bool aclKept = std::system(("setfacl -m " + acl + " " +
                                      adif.string() + " 2>/dev/null")
                                         .c_str()) == 0;
    const bool attributeKept =
        ::setxattr(adif.c_str(), "user.pelkonv-test", "note", 4, 0) == 0;

    TChildOptions options{folder.Shared(), {}, {}, {}, {}, {}};
    if (!asRoot) options.User = kVictim;
    TChild child(Cli(), {"eksport.txt"}, options);
    const TChildResult run = child.Wait(kLimit);

    ASSERT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
    struct stat status;
    ASSERT_EQ(::stat(adif.c_str(), &status), 0);
    EXPECT_NE(ReadFile(adif), "earlier ADIF\r\n");
    if (asRoot) {
      EXPECT_EQ(status.st_gid, kAttacker);
      EXPECT_EQ(status.st_mode & 07777, 0640u);
    } else {
      EXPECT_EQ(status.st_gid, kVictim);
      EXPECT_EQ(status.st_mode & 0707, 0600u);
    }
    if (aclKept) {
      const TChildResult listed = RunChild(
          "/usr/bin/getfacl", {"-c", adif.string()}, {folder.Shared(), {}, {}, {}, {}, {}});
      EXPECT_NE(listed.Out.find(acl), std::string::npos) << listed.Out;
    }
    if (attributeKept) {
      char value[16] = {};
      EXPECT_EQ(::getxattr(adif.c_str(), "user.pelkonv-test", value,
                           sizeof value),
                4);
      EXPECT_STREQ(value, "note");
    }
  }
}

}  // namespace
