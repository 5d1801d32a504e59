/* Acts on a folder as another user would, at the moment a conversion
 * reaches it: waits for the N-th inotify event of a kind in FOLDER, then
 * does ACTION at once.
 *
 *   swap_on_event READY FOLDER open|create N NAME ACTION [ARG]
 *
 * NAME is the entry whose events count ("." for FOLDER itself, "*" for
 * any); READY is a file made once the watch is set, so that the test
 * starts the conversion only then. ACTION:
 *
 *   link PATH TARGET   PATH renamed to PATH.old, a link to TARGET in its
 *                      place
 *   fifo PATH          PATH renamed to PATH.old, a FIFO in its place
 *   file PATH TEXT     PATH renamed to PATH.old, a file holding TEXT
 *   squat              for the journal just made (.pelkonv-ID.journal),
 *                      files at its run's first temporaries and backups,
 *                      and again for each journal made after it
 *
 * Ends once it has acted (squat: after 5 s without a new journal), or
 * after 60 s; exits with 0 when it acted, 1 when it did not. */

#define _GNU_SOURCE
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

static void Aside(const char* path) {
  char old[PATH_MAX];
  snprintf(old, sizeof old, "%s.old", path);
  rename(path, old);
}

static void Plant(const char* folder, const char* name) {
  char path[PATH_MAX];
  snprintf(path, sizeof path, "%s/%s", folder, name);
  int fd = open(path, O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd >= 0) close(fd);
}

/* Squats the run names of the journal name; 1 when it was a journal. */
static int Squat(const char* folder, const char* name) {
  static const char kPrefix[] = ".pelkonv-";
  static const char kSuffix[] = ".journal";
  size_t size = strlen(name);
  if (size != strlen(kPrefix) + 16 + strlen(kSuffix) ||
      strncmp(name, kPrefix, strlen(kPrefix)) != 0 ||
      strcmp(name + size - strlen(kSuffix), kSuffix) != 0) {
    return 0;
  }
  const char* id = name + strlen(kPrefix);
  static const char* const kEnds[] = {"-0.tmp", "-1.tmp", "-2.tmp",
                                      "-0.old", "-1.old", "-2.old"};
  for (size_t i = 0; i < sizeof kEnds / sizeof kEnds[0]; ++i) {
    char squatted[NAME_MAX + 1];
    snprintf(squatted, sizeof squatted, "%s%.16s%s", kPrefix, id, kEnds[i]);
    Plant(folder, squatted);
  }
  return 1;
}

int main(int argc, char* argv[]) {
  if (argc < 7) {
    fprintf(stderr, "usage: swap_on_event READY FOLDER open|create N NAME "
                    "ACTION [ARG...]\n");
    return 2;
  }
  const char* folder = argv[2];
  const uint32_t mask = strcmp(argv[3], "open") == 0 ? IN_OPEN : IN_CREATE;
  const int wanted = atoi(argv[4]);
  const char* name = argv[5];
  const char* action = argv[6];
  const int squat = strcmp(action, "squat") == 0;

  int watch = inotify_init1(IN_CLOEXEC);
  if (watch < 0 || inotify_add_watch(watch, folder, mask) < 0) {
    perror("inotify");
    return 2;
  }
  const int ready = open(argv[1], O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (ready >= 0) close(ready);

  int seen = 0;
  int acted = 0;
  const int limit = squat ? 5000 : 60000;
  char buffer[64 * 1024] __attribute__((aligned(8)));
  for (;;) {
    struct pollfd waiting = {watch, POLLIN, 0};
    if (poll(&waiting, 1, acted ? limit : 60000) <= 0) break;
    const ssize_t n = read(watch, buffer, sizeof buffer);
    if (n <= 0) break;
    for (char* at = buffer; at < buffer + n;) {
      const struct inotify_event* event = (const struct inotify_event*)at;
      at += sizeof *event + event->len;
      const char* entry = event->len > 0 ? event->name : ".";
      if (squat) {
        if (Squat(folder, entry)) acted = 1;
        continue;
      }
      if (strcmp(name, "*") != 0 && strcmp(name, entry) != 0) continue;
      if (++seen < wanted) continue;
      if (strcmp(action, "link") == 0 && argc > 8) {
        Aside(argv[7]);
        if (symlink(argv[8], argv[7]) != 0) perror("symlink");
      } else if (strcmp(action, "fifo") == 0 && argc > 7) {
        Aside(argv[7]);
        if (mkfifo(argv[7], 0666) != 0) perror("mkfifo");
      } else if (strcmp(action, "file") == 0 && argc > 8) {
        Aside(argv[7]);
        FILE* file = fopen(argv[7], "w");
        if (file) {
          fputs(argv[8], file);
          fclose(file);
        }
      }
      return 0;
    }
  }
  return acted ? 0 : 1;
}
