/* The file calls a conversion makes, each counted and failed as the fault
 * plan says, then passed on to the C library. Calls the C library makes
 * inside itself (stdio's writes, for one) do not come through here. */
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fault_plan.h"

/* Declared by the C library's headers only when building with
 * _FORTIFY_SOURCE, which the program may be. */
int __open_2(const char *path, int flags);
/* The names ending in _2 take no mode argument, so their wrappers pass the flags on without
   needs_mode or va_arg. */
int __open64_2(const char *path, int flags);
int __openat_2(int dirfd, const char *path, int flags);
int __openat64_2(int dirfd, const char *path, int flags);
/* room is the size of the buffer at data, which the C library compares with size. */
ssize_t __read_chk(int fd, void *data, size_t size, size_t room);

/* The one list of wrapped names: it is expanded once to declare a slot for each name and once to
   fill the slots. NEXT builds the slot's name from the function's, so a wrapper whose name is
   missing here does not compile. */
#define FUNCTIONS(X)                                                       \
  X(open) X(open64) X(openat) X(openat64) X(creat) X(creat64) X(__open_2)  \
  X(__open64_2) X(__openat_2) X(__openat64_2) X(fopen) X(fopen64) X(read)  \
  X(pread) X(pread64) X(__read_chk) X(write) X(pwrite) X(pwrite64)         \
  X(fsync) X(fdatasync) X(close) X(rename) X(renameat) X(renameat2)        \
  X(link) X(linkat) X(unlink) X(unlinkat) X(remove) X(rmdir) X(stat)       \
  X(stat64) X(lstat) X(lstat64) X(fstat) X(fstat64) X(fstatat)             \
  X(fstatat64) X(statx) X(flock) X(opendir) X(fdopendir) X(readdir)        \
  X(readdir64)

/* SLOT(open) becomes "static void *next_open;". The slot starts as NULL, and the spelling must
   match the one NEXT pastes together. */
#define SLOT(name) static void *next_##name;
FUNCTIONS(SLOT)

/* Looks every function up before main(), so that no lookup allocates
 * while allocations are being failed. */
__attribute__((constructor)) static void look_up_all(void) {
/* Carries its own semicolon, because the list puts nothing between its entries: each one must
   expand to a whole statement. */
#define LOOK_UP(name) fault_next(&next_##name, #name);
  FUNCTIONS(LOOK_UP)
}

/* Counts the call and returns failure from the wrapper when the plan says
 * it fails (a failed call is a call made: a signal due after it is sent);
 * leaves the decision in d. */
#define BEFORE(family, name, path, path2, fd, failure)                    \
  const struct fault_decision d = fault_before(family, name, path, path2, \
                                               fd);                       \
  if (d.kind == FK_FAIL) {                                                \
    fault_after(&d);                                                      \
    errno = d.error;                                                      \
    return failure;                                                       \
  }

/* Ends a wrapper with the result of the call made. */
#define AFTER(result)      \
  do {                     \
    fault_after(&d);       \
    return (result);       \
  } while (0)

/* Tells whether the caller passed a mode after flags. Reading an argument that was not passed is
   undefined, so the variadic wrappers ask here before they touch va_arg. */
static int needs_mode(int flags) {
  /* O_TMPFILE shares a bit with O_DIRECTORY, so it is compared whole: opening a folder with
     O_DIRECTORY alone leaves a nonzero result after the mask, but not all of O_TMPFILE, and must
     not count as having a mode. */
  return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

/* The byte count to pass on: 5 becomes 2 for a short call, while 1 and 0 stay as they are. Halving
   1 would ask for 0 bytes, and a read that returns 0 looks like the end of the file. */
static size_t sized(const struct fault_decision *d, size_t size) {
  return d->kind == FK_SHORT && size > 1 ? size / 2 : size;
}

/* ---- open ---- */

#define OPEN_WRAPPER(name)                                           \
  int name(const char *path, int flags, ...) {                       \
    mode_t mode = 0;                                                 \
    if (needs_mode(flags)) {                                         \
      va_list args;                                                  \
      va_start(args, flags);                                         \
      mode = va_arg(args, mode_t);                                   \
      va_end(args);                                                  \
    }                                                                \
    BEFORE(FF_OPEN, #name, path, NULL, -1, -1)                       \
    AFTER(NEXT(int (*)(const char *, int, ...), name)(path, flags, mode)); \
  }
/* The next open always gets a third argument, 0 when the caller gave none; the mode has no effect
   unless the flags create a file. The pointer's type is variadic like the function itself, since
   some platforms pass variadic arguments differently. */
OPEN_WRAPPER(open)
OPEN_WRAPPER(open64)

#define OPENAT_WRAPPER(name)                                            \
  int name(int dirfd, const char *path, int flags, ...) {               \
    mode_t mode = 0;                                                    \
    if (needs_mode(flags)) {                                            \
      va_list args;                                                     \
      va_start(args, flags);                                            \
      mode = va_arg(args, mode_t);                                      \
      va_end(args);                                                     \
    }                                                                   \
    BEFORE(FF_OPEN, #name, path, NULL, -1, -1)                          \
    AFTER(NEXT(int (*)(int, const char *, int, ...), name)(dirfd, path, \
                                                           flags, mode)); \
  }
OPENAT_WRAPPER(openat)
OPENAT_WRAPPER(openat64)

#define CREAT_WRAPPER(name)                                          \
  int name(const char *path, mode_t mode) {                          \
    BEFORE(FF_OPEN, #name, path, NULL, -1, -1)                       \
    AFTER(NEXT(int (*)(const char *, mode_t), name)(path, mode));    \
  }
CREAT_WRAPPER(creat)
CREAT_WRAPPER(creat64)

#define OPEN_2_WRAPPER(name)                                         \
  int name(const char *path, int flags) {                            \
    BEFORE(FF_OPEN, #name, path, NULL, -1, -1)                       \
    AFTER(NEXT(int (*)(const char *, int), name)(path, flags));      \
  }
OPEN_2_WRAPPER(__open_2)
OPEN_2_WRAPPER(__open64_2)

#define OPENAT_2_WRAPPER(name)                                          \
  int name(int dirfd, const char *path, int flags) {                    \
    BEFORE(FF_OPEN, #name, path, NULL, -1, -1)                          \
    AFTER(NEXT(int (*)(int, const char *, int), name)(dirfd, path, flags)); \
  }
OPENAT_2_WRAPPER(__openat_2)
OPENAT_2_WRAPPER(__openat64_2)

#define FOPEN_WRAPPER(name)                                               \
  FILE *name(const char *restrict path, const char *restrict mode) {      \
    BEFORE(FF_OPEN, #name, path, NULL, -1, NULL)                          \
    AFTER(NEXT(FILE * (*)(const char *, const char *), name)(path, mode)); \
  }
FOPEN_WRAPPER(fopen)
FOPEN_WRAPPER(fopen64)

/* ---- read, write ---- */

ssize_t read(int fd, void *data, size_t size) {
  /* BEFORE declares d, which sized and AFTER then use by that name, so it stands once per wrapper,
     at the level of the function's body. It may also return from there, in which case the C
     library's read is not reached and data is left untouched. */
  BEFORE(FF_READ, "read", NULL, NULL, fd, -1)
  AFTER(NEXT(ssize_t (*)(int, void *, size_t), read)(fd, data,
                                                      sized(&d, size)));
}

ssize_t __read_chk(int fd, void *data, size_t size, size_t room) {
  /* room goes on unchanged: it describes the buffer, not the request, and sized never makes the
     request larger. */
  BEFORE(FF_READ, "__read_chk", NULL, NULL, fd, -1)
  AFTER(NEXT(ssize_t (*)(int, void *, size_t, size_t), __read_chk)(
      fd, data, sized(&d, size), room));
}

/* Only the size is halved, not the offset, so a short call gets the first half of the range: 100
   bytes at 40 become 50 bytes at 40. */
#define PREAD_WRAPPER(name)                                                \
  ssize_t name(int fd, void *data, size_t size, off_t offset) {            \
    BEFORE(FF_READ, #name, NULL, NULL, fd, -1)                             \
    AFTER(NEXT(ssize_t (*)(int, void *, size_t, off_t), name)(             \
        fd, data, sized(&d, size), offset));                               \
  }
PREAD_WRAPPER(pread)
PREAD_WRAPPER(pread64)

ssize_t write(int fd, const void *data, size_t size) {
  /* The caller gets the count the C library returns for the reduced size, and must write the rest
     itself. Each retry is a new counted call: under a SPEC "write:1+:short", 8 bytes go out as 4,
     2, 1 and 1 if each call writes all it is asked to, so a loop that retries still ends. */
  BEFORE(FF_WRITE, "write", NULL, NULL, fd, -1)
  AFTER(NEXT(ssize_t (*)(int, const void *, size_t), write)(fd, data,
                                                             sized(&d, size)));
}

/* As with a short read, the part written is the first half, at the offset asked for; the caller
   has to advance both the data and the offset for the rest. */
#define PWRITE_WRAPPER(name)                                               \
  ssize_t name(int fd, const void *data, size_t size, off_t offset) {      \
    BEFORE(FF_WRITE, #name, NULL, NULL, fd, -1)                            \
    AFTER(NEXT(ssize_t (*)(int, const void *, size_t, off_t), name)(       \
        fd, data, sized(&d, size), offset));                               \
  }
PWRITE_WRAPPER(pwrite)
PWRITE_WRAPPER(pwrite64)

/* ---- fsync, close ---- */

int fsync(int fd) {
  /* A failure returns before anything is flushed, so the data may still be in the kernel's cache
     only, and the descriptor stays open. */
  BEFORE(FF_FSYNC, "fsync", NULL, NULL, fd, -1)
  AFTER(NEXT(int (*)(int), fsync)(fd));
}

int fdatasync(int fd) {
  /* Shares its family with fsync: after one fsync, the first fdatasync is call 2 for a SPEC on
     that family. */
  BEFORE(FF_FSYNC, "fdatasync", NULL, NULL, fd, -1)
  AFTER(NEXT(int (*)(int), fdatasync)(fd));
}

/* Written out without BEFORE, which returns on a failure before the call is made: the descriptor
   would stay open, along with any flock held through it. */
int close(int fd) {
  const struct fault_decision d = fault_before(FF_CLOSE, "close", NULL, NULL,
                                               fd);
  /* Made whatever the decision is, and its result kept until the signal has been dealt with. */
  const int result = NEXT(int (*)(int), close)(fd);
  fault_after(&d);
  /* A planned failure replaces the real result, even a successful one. errno is set last, so that
     neither the real close nor the signal can overwrite it. The caller must not close fd again:
     its number may already belong to another file. */
  if (d.kind == FK_FAIL) {
    errno = d.error;
    return -1;
  }
  return result;
}

/* ---- names ---- */

int rename(const char *from, const char *to) {
  /* Both paths go to the plan, the source first, so ":exists" asks about the file being moved and
     not about the target. */
  BEFORE(FF_RENAME, "rename", from, to, -1, -1)
  AFTER(NEXT(int (*)(const char *, const char *), rename)(from, to));
}

/* The plan gets the paths as the caller wrote them, without the two folder descriptors they may be
   relative to. */
int renameat(int fromdir, const char *from, int todir, const char *to) {
  BEFORE(FF_RENAME, "renameat", from, to, -1, -1)
  AFTER(NEXT(int (*)(int, const char *, int, const char *), renameat)(
      fromdir, from, todir, to));
}

int renameat2(int fromdir, const char *from, int todir, const char *to,
              unsigned flags) {
  /* The flags are not part of the decision: a rename that must not replace its target counts like
     a plain one. They reach the C library unchanged. */
  BEFORE(FF_RENAME, "renameat2", from, to, -1, -1)
  AFTER(NEXT(int (*)(int, const char *, int, const char *, unsigned),
             renameat2)(fromdir, from, todir, to, flags));
}

int link(const char *from, const char *to) {
  BEFORE(FF_LINK, "link", from, to, -1, -1)
  AFTER(NEXT(int (*)(const char *, const char *), link)(from, to));
}

int linkat(int fromdir, const char *from, int todir, const char *to,
           int flags) {
  /* Here the first path is the existing file and the second the new name, so ":exists" looks at
     the file linked to. */
  BEFORE(FF_LINK, "linkat", from, to, -1, -1)
  AFTER(NEXT(int (*)(int, const char *, int, const char *, int), linkat)(
      fromdir, from, todir, to, flags));
}

int unlink(const char *path) {
  BEFORE(FF_UNLINK, "unlink", path, NULL, -1, -1)
  AFTER(NEXT(int (*)(const char *), unlink)(path));
}

int unlinkat(int dirfd, const char *path, int flags) {
  /* Removing a folder with AT_REMOVEDIR counts in the same family as removing a file. */
  BEFORE(FF_UNLINK, "unlinkat", path, NULL, -1, -1)
  AFTER(NEXT(int (*)(int, const char *, int), unlinkat)(dirfd, path, flags));
}

int remove(const char *path) {
  /* One remove counts once: the unlink or rmdir the C library does inside it does not pass through
     these wrappers. */
  BEFORE(FF_UNLINK, "remove", path, NULL, -1, -1)
  AFTER(NEXT(int (*)(const char *), remove)(path));
}

int rmdir(const char *path) {
  BEFORE(FF_UNLINK, "rmdir", path, NULL, -1, -1)
  AFTER(NEXT(int (*)(const char *), rmdir)(path));
}

/* ---- stat ---- */

#define PATH_STAT_WRAPPER(name, type)                                  \
  int name(const char *restrict path, type *restrict status) {         \
    BEFORE(FF_STAT, #name, path, NULL, -1, -1)                         \
    AFTER(NEXT(int (*)(const char *, type *), name)(path, status));    \
  }
/* On a planned failure the caller's status is not filled in, so it holds whatever it held before. */
PATH_STAT_WRAPPER(stat, struct stat)
PATH_STAT_WRAPPER(stat64, struct stat64)
PATH_STAT_WRAPPER(lstat, struct stat)
PATH_STAT_WRAPPER(lstat64, struct stat64)

#define FD_STAT_WRAPPER(name, type)                              \
  int name(int fd, type *status) {                               \
    BEFORE(FF_STAT, #name, NULL, NULL, fd, -1)                   \
    AFTER(NEXT(int (*)(int, type *), name)(fd, status));         \
  }
FD_STAT_WRAPPER(fstat, struct stat)
FD_STAT_WRAPPER(fstat64, struct stat64)

#define STATAT_WRAPPER(name, type)                                          \
  int name(int dirfd, const char *restrict path, type *restrict status,     \
           int flags) {                                                     \
    BEFORE(FF_STAT, #name, path, NULL, dirfd, -1)                           \
    AFTER(NEXT(int (*)(int, const char *, type *, int), name)(dirfd, path,  \
                                                              status, flags)); \
  }
STATAT_WRAPPER(fstatat, struct stat)
STATAT_WRAPPER(fstatat64, struct stat64)

int statx(int dirfd, const char *restrict path, int flags, unsigned mask,
          struct statx *restrict status) {
  /* The descriptor goes to the plan beside the path, because with AT_EMPTY_PATH and an empty path
     it is the descriptor that names the file. */
  BEFORE(FF_STAT, "statx", path, NULL, dirfd, -1)
  AFTER(NEXT(int (*)(int, const char *, int, unsigned, struct statx *),
             statx)(dirfd, path, flags, mask, status));
}

/* ---- locks, folders ---- */

int flock(int fd, int operation) {
  /* The operation is not told to the plan, so unlocking counts as well: after one LOCK_EX, an
     explicit LOCK_UN is call 2, and failing it leaves the lock held. */
  BEFORE(FF_FLOCK, "flock", NULL, NULL, fd, -1)
  AFTER(NEXT(int (*)(int, int), flock)(fd, operation));
}

DIR *opendir(const char *path) {
  BEFORE(FF_OPENDIR, "opendir", path, NULL, -1, NULL)
  AFTER(NEXT(DIR * (*)(const char *), opendir)(path));
}

DIR *fdopendir(int fd) {
  /* After a planned failure the descriptor has not been taken over: it is still open and still the
     caller's to close. */
  BEFORE(FF_OPENDIR, "fdopendir", NULL, NULL, fd, NULL)
  AFTER(NEXT(DIR * (*)(int), fdopendir)(fd));
}

struct dirent *readdir(DIR *folder) {
  /* NULL also means the end of the folder, and only errno tells the two apart: a caller that sets
     errno to 0 beforehand sees the plan's error there. Neither a path nor a descriptor is given,
     so the plan knows only the function's name. */
  BEFORE(FF_READDIR, "readdir", NULL, NULL, -1, NULL)
  AFTER(NEXT(struct dirent * (*)(DIR *), readdir)(folder));
}

struct dirent64 *readdir64(DIR *folder) {
  /* Counts together with readdir, though it has its own slot and its own name in the trace. */
  BEFORE(FF_READDIR, "readdir64", NULL, NULL, -1, NULL)
  AFTER(NEXT(struct dirent64 * (*)(DIR *), readdir64)(folder));
}
