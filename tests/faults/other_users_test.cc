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
#include <optional>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/faults/child.h"
#include "tests/faults/conversion.h"
#include "tests/support/journal_text.h"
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

// A journal of owner's as a run of owner's makes it, with its record.
void PlantJournal(const fs::path& path, const std::string& text, uid_t owner,
                  mode_t mode) {
  WriteFile(path, text);
  WriteRecord(path, text, owner);
  ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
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
  // The victim's own hidden files that the repair leaves for the victim to
  // see to, because what stands beside them says neither way how far their
  // run got.
  std::vector<std::string> Kept = {};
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
    // user has put links at its backup and its second temporary since. A
    // link at a temporary's name tells nothing of whether that output was
    // placed: the repair stops, keeping the victim's journal, and the
    // conversion goes on.
    {"LinksBesideTheVictimsJournal",
     [](const TSharedFolder& f) {
       PlantJournal(f.Shared() / kJournal,
                    JournalText({"eksport.txt", "eksport.adi",
                                 "qsl_manager.txt"}),
                    f.Victim(), 0600);
       PlantLink(f.Shared() / ".pelkonv-0123456789abcdef-0.old",
                 f.Home() / "important.txt", kAttacker);
       PlantLink(f.Shared() / ".pelkonv-0123456789abcdef-1.tmp",
                 f.Home() / "important.txt", kAttacker);
     },
     {".pelkonv-0123456789abcdef-0.old", ".pelkonv-0123456789abcdef-1.tmp"},
     {".pelkonv-0123456789abcdef-0.old", ".pelkonv-0123456789abcdef-1.tmp"},
     {kJournal}},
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
    EXPECT_EQ(folder.VictimsLeftovers(), planted.Kept);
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
      // No bit more open than the export's, whatever the umask.
      {"no umask", 0600, 0, 0, 0600, 0600},
      {"no umask, export for the group", 0640, 0, 0, 0640, 0640},
      {"executable export", 0755, 0, 022, 0644, 0644},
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

// Another user's hand at the moment the victim's conversion reaches a
// folder: swap_on_event, run as the attacker, waits for the N-th open or
// creation there and acts at once.
class TWatcher {
 public:
  TWatcher(const fs::path& working, const std::vector<std::string>& args)
      : ready_(working / "watching") {
    std::vector<std::string> all = {ready_.string()};
    all.insert(all.end(), args.begin(), args.end());
    TChildOptions options{working, {}, {}, {}, {}, {}};
    options.User = kAttacker;
    child_.emplace(PELKONV_SWAP_ON_EVENT, all, options);
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    while (!fs::exists(ready_) && std::chrono::steady_clock::now() < deadline) {
      ::usleep(1000);
    }
  }
  // Whether it acted.
  bool Acted() {
    const TChildResult result = child_->Wait(std::chrono::seconds(70));
    return result.Exited(0);
  }

 private:
  fs::path ready_;
  std::optional<TChild> child_;
};

// The victim's conversion either succeeds or says which file stood in its
// way, and never waits past its limit.
void ExpectSafeEnd(const TChildResult& run) {
  EXPECT_FALSE(run.TimedOut) << run.Err;
  EXPECT_TRUE(run.Exited(0) ||
              (run.Exited(1) && run.Err.find('"') != std::string::npos))
      << run.How() << "\n" << run.Err;
}

// Hard links of the attacker's to files of the victim's that the attacker
// may write: at the lock they made every journal pass for owner-only, at a
// journal and a temporary they made the repair remove or replace the
// victim's files, at the outputs they lent their mode to the new files.
// A file with another link is trusted for nothing.
TEST_F(OtherUsers, LinksToTheVictimsFilesAreTrustedForNothing) {
  for (const mode_t sharedMode : {mode_t{01777}, mode_t{0777}}) {
    SCOPED_TRACE(sharedMode == 01777 ? "sticky folder" : "open folder");
    const TSharedFolder folder(sharedMode);
    const fs::path w1 = folder.Home() / "w1";
    const fs::path w2 = folder.Home() / "w2";
    const fs::path w3 = folder.Home() / "w3";
    Plant(w1, kVictimData, kVictim, 0666);
    PlantJournal(w2, JournalText({"wazne.txt", "wazne.adi", "wazne.adx"}),
                 kVictim, 0666);
    Plant(w3, kVictimData, kVictim, 0666);
    Plant(folder.Shared() / "wazne.adi", kVictimData, kVictim, 0644);
    ::chmod((folder.Shared() / "eksport.txt").c_str(), 0600);
    fs::remove(folder.Shared() / "eksport.adi");
    fs::remove(folder.Shared() / "qsl_manager.txt");
    const std::string journal = ".pelkonv-00000000deadbeef.journal";
    fs::create_hard_link(w1, folder.Shared() / folder.Lock());
    fs::create_hard_link(w2, folder.Shared() / journal);
    fs::create_hard_link(w1,
                         folder.Shared() / ".pelkonv-00000000deadbeef-1.tmp");
    fs::create_hard_link(w3, folder.Shared() / "eksport.adi");
    const std::vector<fs::path> victims = {w1, w2, w3,
                                           folder.Shared() / "wazne.adi"};
    std::vector<std::string> before;
    for (const fs::path& path : victims) before.push_back(Described(path));

    const TChildResult run = folder.Convert(mode_t{0});

    EXPECT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
    for (const std::string& name : {folder.Lock(), journal}) {
      EXPECT_NE(run.Err.find("Pominięto plik \"" + name + "\""),
                std::string::npos)
          << name << " is not reported in: " << run.Err;
    }
    for (std::size_t n = 0; n < victims.size(); ++n) {
      EXPECT_EQ(Described(victims[n]), before[n]) << victims[n];
    }
    for (const char* output : {"eksport.adi", "qsl_manager.txt"}) {
      struct stat status;
      ASSERT_EQ(::lstat((folder.Shared() / output).c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 07777, 0600u) << output;
      EXPECT_EQ(status.st_nlink, 1u) << output;
    }
  }
}

// A setgid folder gives new files its group: the outputs of an export that
// only the victim's own group may read are no more readable by the
// folder's group.
// So is a default ACL on the folder, for its group or another user: a new
// output's access is its mode alone.
TEST_F(OtherUsers, SetgidFolderLendsItsGroupNothing) {
  constexpr gid_t kTeam = 61003;
  for (const bool defaultAcl : {false, true}) {
    SCOPED_TRACE(defaultAcl ? "with a default ACL" : "without ACLs");
    const TSharedFolder folder;
    ASSERT_EQ(::chown(folder.Shared().c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(folder.Shared().c_str(), 02777), 0);
    if (defaultAcl &&
        std::system(("setfacl -d -m g:" + std::to_string(kTeam) + ":r,u:" +
                     std::to_string(kAttacker) + ":r " +
                     folder.Shared().string() + " 2>/dev/null")
                        .c_str()) != 0) {
      continue;  // no ACLs on this file system
    }
    ::chmod((folder.Shared() / "eksport.txt").c_str(), 0640);
    fs::remove(folder.Shared() / "eksport.adi");
    fs::remove(folder.Shared() / "qsl_manager.txt");

    const TChildResult run = folder.Convert(mode_t{022});

    ASSERT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
    for (const char* output : {"eksport.adi", "qsl_manager.txt"}) {
      const fs::path path = folder.Shared() / output;
      struct stat status;
      ASSERT_EQ(::stat(path.c_str(), &status), 0);
      EXPECT_TRUE(status.st_gid == kVictim || (status.st_mode & 070) == 0)
          << output << ": group " << status.st_gid << ", mode "
          << (status.st_mode & 07777);
      EXPECT_EQ(status.st_mode & 07, 0u) << output;
      EXPECT_LT(::getxattr(path.c_str(), "system.posix_acl_access", nullptr,
                           0),
                0)
          << output << " has an ACL";
    }
  }
}

// Another user swaps what the victim's conversion opens for something else
// just as it is opened: the shared folder for a link to the victim's
// private folder, the export for a FIFO (whose open would wait through
// every signal) or for a decoy. The conversion reads only what it opened
// first: the victim's private export goes nowhere, and no run hangs.
TEST_F(OtherUsers, SwapsAtTheOpensRedirectNothing) {
  struct TSwap {
    const char* Name;
    const char* Event;  // counted in the shared folder
    const char* Entry;
    const char* Action;
    bool AutoOrder;  // -d auto: the export is read before the conversion
  };
  const TSwap swaps[] = {
      {"folder for a link", "open", ".", "link", false},
      // -d auto reads the dates from the export the run has opened, not
      // from what the path leads to after the swap.
      {"folder for a link, -d auto", "open", ".", "link", true},
      {"export for a FIFO", "open", "eksport.txt", "fifo", false},
      {"export for a FIFO after the survey", "open", "eksport.txt", "fifo",
       true},
      {"export for a decoy", "open", "eksport.txt", "file", false},
  };
  for (const TSwap& swap : swaps) {
    SCOPED_TRACE(swap.Name);
    const TTempFolder top;
    ASSERT_EQ(::chmod(top.Path().c_str(), 01777), 0);
    const fs::path shared = top / "pub";
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kAttacker, kAttacker), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const fs::path home = top / "home_vic";
    fs::create_directory(home);
    ASSERT_EQ(::chown(home.c_str(), kVictim, kVictim), 0);
    ASSERT_EQ(::chmod(home.c_str(), 0755), 0);
    const fs::path private_ = home / "private";
    fs::create_directory(private_);
    ASSERT_EQ(::chown(private_.c_str(), kVictim, kVictim), 0);
    ASSERT_EQ(::chmod(private_.c_str(), 0700), 0);
    std::string secret = SmallExport();
    secret.replace(secret.find("SP9PKZ"), 6, "SECRET");
    Plant(private_ / "eksport.txt", secret, kVictim, 0600);
    std::string exported = SmallExport();
    // A year past 31: the dates exist in one order only, which -d auto
    // takes and converts.
    if (swap.AutoOrder) exported.replace(exported.find("12-03-05"), 8, "12-03-95");
    Plant(shared / "eksport.txt", exported, kVictim, 0600);
    const std::string privateBefore = Described(private_ / "eksport.txt");

    const std::string target = swap.Action == std::string("link")
                                   ? private_.string()
                                   : "ATTACKER DECOY\r\n";
    TWatcher watcher(top.Path(),
                     {shared.string(), swap.Event, "1", swap.Entry,
                      swap.Action,
                      (std::string(swap.Entry) == "." ? shared
                                                      : shared / swap.Entry)
                          .string(),
                      target});
    std::vector<std::string> args = {"pub/eksport.txt"};
    if (swap.AutoOrder) args.insert(args.begin(), {"-d", "auto"});
    TChildOptions options{top.Path(), {}, {}, {}, {}, {}};
    options.User = kVictim;
    options.Umask = mode_t{022};
    TChild child(Cli(), args, options);
    const TChildResult run = child.Wait(kLimit);

    EXPECT_TRUE(watcher.Acted());
    ExpectSafeEnd(run);
    EXPECT_EQ(Described(private_ / "eksport.txt"), privateBefore);
    EXPECT_EQ(fs::exists(private_ / "eksport.adi"), false);
    for (const auto& entry : fs::recursive_directory_iterator(top.Path())) {
      if (!entry.is_regular_file() ||
          entry.path().parent_path() == private_) {
        continue;
      }
      EXPECT_EQ(ReadFile(entry.path()).find("SECRET"), std::string::npos)
          << entry.path();
      if (entry.path().filename() == "eksport.adi" ||
          entry.path().filename() == "qsl_manager.txt") {
        struct stat status;
        ASSERT_EQ(::stat(entry.path().c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 077, 0u) << entry.path();
      }
    }
  }
}

// Another user who watches the folder takes the names of the run's
// temporaries and backups, as their id tells them, as soon as its journal
// appears: the run's names carry keys no one else knows, so the
// conversion succeeds; it replaces nothing of the attacker's and leaves
// nothing of its own behind.
TEST_F(OtherUsers, NamesTakenAsTheJournalAppearsStopNothing) {
  const TSharedFolder folder;
  TWatcher watcher(folder.Shared(),
                   {folder.Shared().string(), "create", "1", "*", "squat"});

  const TChildResult run = folder.Convert();

  EXPECT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
  EXPECT_TRUE(watcher.Acted());
  EXPECT_NE(ReadFile(folder.Shared() / "eksport.adi"), "earlier ADIF\r\n");
  EXPECT_EQ(folder.VictimsLeftovers(), std::vector<std::string>{});
  for (const auto& entry : fs::directory_iterator(folder.Shared())) {
    struct stat status;
    ASSERT_EQ(::lstat(entry.path().c_str(), &status), 0);
    if (status.st_uid == kAttacker) {
      EXPECT_EQ(status.st_size, 0) << entry.path();
    }
  }
}

// A journal that comes in an archive or on a stick is the unpacking user's
// own file, well formed, naming the folder's own files, and its temporary
// and backup are there: no record of the user's proves it, whatever file
// number it names (one predicted from the folder, the file's very own) or
// none, so it is reported and left alone, and so is what it names.
TEST_F(OtherUsers, UnpackedJournalIsLeftAlone) {
  const std::string names = "9 wazne.txt\n9 wazne.adi\n15 qsl_manager.txt\n";
  const std::string keys = " 00000000000000a0 00000000000000a1 "
                           "00000000000000a2 00000000000000a3\n";
  const struct {
    const char* Name;
    std::string Journal;  // "#": the journal's own file number
  } cases[] = {
      {"the file's own number", "Pelkonv journal 3\nfile #" + keys + names +
                                    "replacing\n"},
      {"a stick's, without a number",
       "Pelkonv journal 3\nfile 1" + keys + names + "replacing\n"},
      {"without a record", "Pelkonv journal 4\nkeys" + keys + names +
                               "replacing\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TSharedFolder folder;
    const std::string journal = ".pelkonv-00000000deadbeef.journal";
    Plant(folder.Shared() / "wazne.adi", kVictimData, kVictim, 0644);
    Plant(folder.Shared() / journal, "", kVictim, 0600);
    std::string text = c.Journal;
    struct stat status;
    ASSERT_EQ(::stat((folder.Shared() / journal).c_str(), &status), 0);
    if (const std::size_t mark = text.find('#'); mark != std::string::npos) {
      text.replace(mark, 1, std::to_string(status.st_ino));
    }
    WriteFile(folder.Shared() / journal, text);
    Plant(folder.Shared() / ".pelkonv-00000000deadbeef-1-00000000000000a2.tmp",
          "junk", kVictim, 0600);
    Plant(folder.Shared() / ".pelkonv-00000000deadbeef-0-00000000000000a1.old",
          kAttackerData, kVictim, 0600);
    const std::string wazne = Described(folder.Shared() / "wazne.adi");

    const TChildResult run = folder.Convert();

    EXPECT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
    EXPECT_NE(run.Err.find("Pominięto plik \"" + journal + "\""),
              std::string::npos)
        << run.Err;
    EXPECT_EQ(Described(folder.Shared() / "wazne.adi"), wazne);
    EXPECT_EQ(ReadFile(folder.Shared() / journal), text);
    EXPECT_EQ(folder.VictimsLeftovers().size(), 3u);
  }
}

}  // namespace
