/* The faults a test asks the interposer to inject, read from the
 * environment when the library loads:
 *
 *   PELKONV_FAULT=SPEC[,SPEC...]   SPEC is FAMILY:N[+]:ACTION[:exists]
 *   PELKONV_FAULT_LOG=FILE         a line is appended when a fault fires
 *   PELKONV_FAULT_TRACE=FILE       a line is appended for every call counted
 *
 * FAMILY names the calls counted (see fault_family below), or a group:
 * "names" (rename, link, unlink) or "any" (every family but
 * malloc). Each SPEC counts the calls of its families on its own, from the
 * program's main() on, in every thread; it fires at the Nth call, or with
 * "N+" at the Nth and every later one. Where several fire on one call, all
 * act, and the first that fails the call gives the error. ACTION is one
 * of:
 *
 *   EIO, ENOSPC, ...   the call fails with that error without being made
 *                      (close is made first: Linux closes the descriptor
 *                      even when close reports an error)
 *   short              read or write moves only half of the bytes asked
 *   delay              the call waits 20 ms, then is made
 *   SIGKILL, SIGTERM, SIGINT, SIGHUP, ... (or "kill" for SIGKILL)
 *                      the signal is sent to the process before the call,
 *                      which is then made if the process lives on
 *   SIGKILL-after, ... (or "kill-after")
 *                      the call is made (or fails as another fault says),
 *                      then the signal is sent
 *
 * With ":exists" a SPEC sees only the calls whose (first) path names a file
 * that exists, taken from the working folder: a file system that refuses
 * a call still reports a missing file as missing first.
 *
 * A line in the log reads "SPEC fired at call N: FUNCTION PATH..."; a line
 * of the trace "FAMILY N FUNCTION PATH...". */
#ifndef PELKONV_TESTS_FAULTS_INTERPOSER_FAULT_PLAN_H_
#define PELKONV_TESTS_FAULTS_INTERPOSER_FAULT_PLAN_H_

#include <stdint.h>

enum fault_family {
  FF_OPEN,     /* open, openat, creat, fopen and their 64-bit names */
  FF_READ,     /* read, pread */
  FF_WRITE,    /* write, pwrite */
  FF_FSYNC,    /* fsync, fdatasync */
  FF_CLOSE,    /* close */
  FF_RENAME,   /* rename, renameat, renameat2 */
  FF_LINK,     /* link, linkat */
  FF_UNLINK,   /* unlink, unlinkat, remove, rmdir */
  FF_STAT,     /* stat, lstat, fstat, fstatat, statx */
  FF_FLOCK,
  FF_OPENDIR,  /* opendir, fdopendir */
  FF_READDIR,  /* readdir */
  FF_THREAD,   /* pthread_create */
  FF_MALLOC,   /* malloc */
  FF_COUNT
};

enum fault_kind {
  FK_NONE,   /* the call is made as asked */
  FK_FAIL,   /* the call fails with error */
  FK_SHORT,  /* the call moves half of its bytes */
};

/* What the wrapper of one call does. */
struct fault_decision {
  enum fault_kind kind;
  int error;         /* for FK_FAIL */
  int signal_after;  /* a signal to send once the call is made, or 0 */
};

/* Counts a call of function (of family) that is about to be made, with
 * what it works on (paths or NULL, a descriptor or -1), and tells what to
 * do. Sends a signal
 * or waits when the plan says so. */
struct fault_decision fault_before(enum fault_family family,
                                   const char *function, const char *path,
                                   const char *path2, int fd);
/* Finishes a call decided by fault_before: sends the signal asked for after
 * the call. Keeps errno. */
void fault_after(const struct fault_decision *decision);

/* Set when the program's main() starts; nothing is counted before. */
void fault_start_counting(void);

/* The same call in the C library: looked up once with dlsym(RTLD_NEXT). */
void *fault_next(void **slot, const char *name);
#define NEXT(type, name) \
  ((type)(uintptr_t)fault_next(&next_##name, #name))

#endif /* PELKONV_TESTS_FAULTS_INTERPOSER_FAULT_PLAN_H_ */
