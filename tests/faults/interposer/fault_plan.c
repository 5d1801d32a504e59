/* Reading PELKONV_FAULT, counting calls and deciding which ones fail. Runs
 * inside malloc and in any thread, so it allocates nothing, formats its own
 * lines and writes them with raw system calls. */
#define _GNU_SOURCE
#include "fault_plan.h"

#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

/* Turns the PELKONV_FAULT text into a small table of faults when the library loads, then decides
   for each reported call whether it proceeds, fails, is shortened, is delayed or brings a signal.
   Nothing is counted until fault_start_counting is called. After that, fault_before numbers the
   call, logs and applies the faults due, and returns a decision; passing that decision to
   fault_after once the call is done delivers any signal held back. The table is written only while
   the plan is read, so threads later share just its atomic counters. fault_next looks up and
   caches the C library's own functions. */
enum action_kind { AK_ERROR, AK_SHORT, AK_DELAY, AK_SIGNAL, AK_SIGNAL_AFTER };

struct fault_spec {
  char text[64];      /* as written, for the log */
  unsigned families;  /* a bit for each enum fault_family */
  long from;          /* the call that fires (counted from 1) */
  int onward;         /* every later call fires too */
  int existing_only;  /* only calls on a path that exists count */
  enum action_kind action;
  int value;          /* the error or the signal */
  /* Each fault keeps its own count, so two faults on the same family number their calls
     independently of each other. */
  atomic_long calls;  /* calls of the families seen so far */
};

enum { kMaxSpecs = 8 };
/* Static storage starts zeroed, and parse_spec relies on that: it sets onward and existing_only
   only when the plan asks for them. */
static struct fault_spec specs[kMaxSpecs];
static int spec_count;
static atomic_int counting;
static atomic_long family_calls[FF_COUNT];
static const char *log_path;
static const char *trace_path;
/* Set while the plan itself runs, so that calls it makes are not counted. */
static _Thread_local int in_plan __attribute__((tls_model("initial-exec")));

/* Indexed by enum fault_family, so the order must match that enum. The same names are read from
   plans and written to the trace. */
static const char *const family_names[FF_COUNT] = {
    "open", "read",  "write",   "fsync",   "close",
    "rename", "link", "unlink", "stat",
    "flock", "opendir", "readdir", "pthread_create", "malloc"};

struct named_number {
  const char *name;
  int number;
};

/* No entry may have the number 0, because find_number returns 0 for a name it does not find. */
static const struct named_number error_names[] = {
    {"EIO", EIO},         {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT},
    {"EINTR", EINTR},     {"EACCES", EACCES}, {"EPERM", EPERM},
    {"EAGAIN", EAGAIN},   {"ENOMEM", ENOMEM}, {"EINVAL", EINVAL},
    {"ENOSYS", ENOSYS},   {"EFBIG", EFBIG},   {"EMFILE", EMFILE},
    {"ENFILE", ENFILE},   {"EXDEV", EXDEV},   {"EBUSY", EBUSY},
    {"ENOLCK", ENOLCK},   {"EROFS", EROFS},   {"ENOENT", ENOENT},
    {"EEXIST", EEXIST},   {"EISDIR", EISDIR}, {"ENOTDIR", ENOTDIR},
    {"EBADF", EBADF},     {"ELOOP", ELOOP},   {"EWOULDBLOCK", EWOULDBLOCK},
    {"ENAMETOOLONG", ENAMETOOLONG},
};

static const struct named_number signal_names[] = {
    {"kill", SIGKILL},   {"SIGKILL", SIGKILL}, {"SIGTERM", SIGTERM},
    {"SIGINT", SIGINT},  {"SIGHUP", SIGHUP},   {"SIGQUIT", SIGQUIT},
    {"SIGSEGV", SIGSEGV}, {"SIGABRT", SIGABRT}, {"SIGPIPE", SIGPIPE},
    {"SIGUSR1", SIGUSR1},
};

/* A line being put together without allocating. */
struct line {
  /* Not null-terminated: size alone says how much is filled, and append and refuse write exactly
     that many bytes. */
  char text[1024];
  size_t size;
};

/* Text that does not fit is cut off silently rather than overrunning the buffer. */
static void put(struct line *line, const char *text) {
  while (*text && line->size < sizeof line->text - 1) {
    line->text[line->size++] = *text++;
  }
}

/* Digits come out lowest first and are then put in reverse: 305 is stored as 5, 0, 3. Negating as
   unsigned keeps the most negative long from overflowing, and the do loop makes 0 print one digit. */
static void put_number(struct line *line, long number) {
  char digits[24];
  int n = 0;
  unsigned long value = number < 0 ? 0UL - (unsigned long)number
                                   : (unsigned long)number;
  if (number < 0) put(line, "-");
  do {
    digits[n++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) {
    const char digit[2] = {digits[--n], '\0'};
    put(line, digit);
  }
}

/* Ends a trace or log line, as in "rename a -> b". A null path or a negative fd is left out. */
static void put_call(struct line *line, const char *function, const char *path,
                     const char *path2, int fd) {
  put(line, function);
  if (path) {
    put(line, " ");
    put(line, path);
  }
  if (path2) {
    put(line, " -> ");
    put(line, path2);
  }
  if (fd >= 0) {
    put(line, " fd ");
    put_number(line, fd);
  }
  put(line, "\n");
}

/* Appends a line to a file with raw system calls, never through the
 * wrappers. */
static void append(const char *path, const struct line *line) {
  /* Opened anew for every line, so nothing is held in a buffer that a SIGKILL could lose. If the
     file cannot be opened the line is dropped and the program carries on. */
  const int fd = (int)syscall(SYS_openat, AT_FDCWD, path,
                              O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  syscall(SYS_write, fd, line->text, line->size);
  syscall(SYS_close, fd);
}

/* Stops the program for a plan it cannot carry out. */
static void refuse(const char *what, const char *text) {
  struct line line = {.size = 0};
  put(&line, "PELKONV_FAULT: ");
  put(&line, what);
  put(&line, ": ");
  put(&line, text);
  put(&line, "\n");
  syscall(SYS_write, 2, line.text, line.size);
  /* Never returns, and the parsing code depends on that: it has no error path after a call to
     refuse. */
  _exit(125);
}

static int find_number(const struct named_number *table, size_t size,
                       const char *name, size_t length) {
  for (size_t i = 0; i < size; ++i) {
    if (strlen(table[i].name) == length &&
        strncmp(table[i].name, name, length) == 0) {
      return table[i].number;
    }
  }
  return 0;
}

/* Gives a bit mask, or 0 for an unknown name. "any" leaves malloc out, so allocations do not shift
   its call numbers; "names" covers the calls that rename, link or remove. */
static unsigned families_named(const char *name, size_t length) {
  if (length == 3 && strncmp(name, "any", 3) == 0) {
    return ((1u << FF_COUNT) - 1) & ~(1u << FF_MALLOC);
  }
  if (length == 5 && strncmp(name, "names", 5) == 0) {
    return 1u << FF_RENAME | 1u << FF_LINK | 1u << FF_UNLINK;
  }
  for (int i = 0; i < FF_COUNT; ++i) {
    if (strlen(family_names[i]) == length &&
        strncmp(family_names[i], name, length) == 0) {
      return 1u << i;
    }
  }
  return 0;
}

static void parse_action(struct fault_spec *spec, const char *action) {
  const size_t length = strlen(action);
  static const char after[] = "-after";
  const size_t after_length = sizeof after - 1;
  if (strcmp(action, "short") == 0) {
    spec->action = AK_SHORT;
  } else if (strcmp(action, "delay") == 0) {
    spec->action = AK_DELAY;
  } else if ((spec->value = find_number(
                  error_names, sizeof error_names / sizeof *error_names,
                  action, length)) != 0) {
    spec->action = AK_ERROR;
  } else if ((spec->value = find_number(
                  signal_names, sizeof signal_names / sizeof *signal_names,
                  action, length)) != 0) {
    /* Plain names are tried before the "-after" suffix. "kill-after" has 10 characters, matches
       neither table whole, and is looked up again by its first 4, "kill". */
    spec->action = AK_SIGNAL;
  } else if (length > after_length &&
             strcmp(action + length - after_length, after) == 0 &&
             (spec->value = find_number(
                  signal_names, sizeof signal_names / sizeof *signal_names,
                  action, length - after_length)) != 0) {
    spec->action = AK_SIGNAL_AFTER;
  } else {
    refuse("unknown action", action);
  }
}

/* FAMILY:N:ACTION or FAMILY:N+:ACTION. */
static void parse_spec(const char *text, size_t length) {
  if (spec_count == kMaxSpecs) refuse("too many faults", text);
  /* Leaves room for the terminator, so a fault may have at most 63 characters. */
  if (length >= sizeof specs[0].text) refuse("fault too long", text);
  struct fault_spec *spec = &specs[spec_count++];
  memcpy(spec->text, text, length);
  spec->text[length] = '\0';

  /* For "link:1+:EPERM:exists", the family is the 4 characters before the first colon, from is 1
     and onward is set. */
  const char *first = strchr(spec->text, ':');
  const char *second = first ? strchr(first + 1, ':') : NULL;
  if (!second) refuse("not FAMILY:N:ACTION", spec->text);
  spec->families = families_named(spec->text, (size_t)(first - spec->text));
  if (spec->families == 0) refuse("unknown family", spec->text);
  char *end = NULL;
  spec->from = strtol(first + 1, &end, 10);
  if (end && *end == '+') {
    spec->onward = 1;
    ++end;
  }
  /* The number must run right up to the second colon. An empty one parses as 0 and is refused as
     well, since calls count from 1. */
  if (spec->from < 1 || end != second) refuse("bad call number", spec->text);
  char *condition = strchr(second + 1, ':');
  if (condition) {
    if (strcmp(condition, ":exists") != 0) refuse("bad condition", spec->text);
    spec->existing_only = 1;
    *condition = '\0';
  }
  parse_action(spec, second + 1);
  /* The colon was cut only so that parse_action would see the action alone. Putting it back lets
     the log show the fault as written, which is how a reader of the log finds it. */
  if (condition) *condition = ':';
}

__attribute__((constructor)) static void read_plan(void) {
  log_path = getenv("PELKONV_FAULT_LOG");
  trace_path = getenv("PELKONV_FAULT_TRACE");
  const char *plan = getenv("PELKONV_FAULT");
  /* Empty entries between commas are skipped, and an unset or empty plan leaves no faults while
     the trace still works. */
  while (plan && *plan) {
    const char *comma = strchr(plan, ',');
    const size_t length = comma ? (size_t)(comma - plan) : strlen(plan);
    if (length > 0) parse_spec(plan, length);
    plan = comma ? comma + 1 : NULL;
  }
}

/* Whether path names a file (or a folder, or a link), looked up with a raw
 * system call. */
static int exists(const char *path) {
  struct stat status;
  /* Links are not followed, so a dangling link counts as existing. A call without a path never
     does. */
  return path && syscall(SYS_newfstatat, AT_FDCWD, path, &status,
                         AT_SYMLINK_NOFOLLOW) == 0;
}

void fault_start_counting(void) { atomic_store(&counting, 1); }

/* Adds what spec does to the decision on a call. Every spec that fires on
 * a call acts: the first error or shortening decides the call's result,
 * signals and delays all happen. */
static void apply(const struct fault_spec *spec, struct fault_decision *d) {
  switch (spec->action) {
    case AK_ERROR:
      /* With an error and a shortening due on the same call, the one earlier in the plan wins. */
      if (d->kind == FK_NONE) {
        d->kind = FK_FAIL;
        d->error = spec->value;
      }
      break;
    case AK_SHORT:
      if (d->kind == FK_NONE) d->kind = FK_SHORT;
      break;
    case AK_DELAY: {
      /* 20 milliseconds. */
      const struct timespec pause = {0, 20 * 1000 * 1000};
      nanosleep(&pause, NULL);
      break;
    }
    case AK_SIGNAL:
      /* Sent before the real call is made, so with SIGKILL that call never happens. */
      kill(getpid(), spec->value);
      break;
    case AK_SIGNAL_AFTER:
      d->signal_after = spec->value;
      break;
  }
}

struct fault_decision fault_before(enum fault_family family,
                                   const char *function, const char *path,
                                   const char *path2, int fd) {
  struct fault_decision decision = {FK_NONE, 0, 0};
  /* in_plan belongs to one thread, so calls from other threads are still counted meanwhile. */
  if (!atomic_load(&counting) || in_plan) return decision;
  in_plan = 1;
  const int saved = errno;

  /* This number is for the trace only. Under "names:3:kill", a rename, a link and then the first
     unlink make the fault fire at its call 3, though the trace shows "unlink 1". */
  const long nth = atomic_fetch_add(&family_calls[family], 1) + 1;
  if (trace_path) {
    struct line line = {.size = 0};
    put(&line, family_names[family]);
    put(&line, " ");
    put_number(&line, nth);
    put(&line, " ");
    put_call(&line, function, path, path2, fd);
    append(trace_path, &line);
  }

  for (int i = 0; i < spec_count; ++i) {
    struct fault_spec *spec = &specs[i];
    if (!(spec->families & 1u << family)) continue;
    /* Skipped before the fault's counter moves, so calls on missing paths use up no numbers. */
    if (spec->existing_only && !exists(path)) continue;
    const long n = atomic_fetch_add(&spec->calls, 1) + 1;
    if (n < spec->from || (n > spec->from && !spec->onward)) continue;
    /* Logged before the fault is applied, because a SIGKILL in apply would leave no later chance. */
    if (log_path) {
      struct line line = {.size = 0};
      put(&line, spec->text);
      put(&line, " fired at call ");
      put_number(&line, n);
      put(&line, ": ");
      put_call(&line, function, path, path2, fd);
      append(log_path, &line);
    }
    apply(spec, &decision);
  }

  /* Logging, lookups and sleeping may change errno, which the program must not notice. */
  errno = saved;
  in_plan = 0;
  return decision;
}

void fault_after(const struct fault_decision *decision) {
  if (decision->signal_after == 0) return;
  /* If the program survives the signal, it still sees the errno its own call left. */
  const int saved = errno;
  kill(getpid(), decision->signal_after);
  errno = saved;
}

void *fault_next(void **slot, const char *name) {
  /* Two threads may both find the slot empty; each then looks up the same function and stores the
     same pointer. RTLD_NEXT searches past this library, so a wrapper does not find itself. */
  void *next = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
  if (!next) {
    next = dlsym(RTLD_NEXT, name);
    if (!next) refuse("no such function in the C library", name);
    __atomic_store_n(slot, next, __ATOMIC_RELEASE);
  }
  return next;
}
