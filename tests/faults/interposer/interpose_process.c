/* The program's start, its allocations and its threads. Counting starts
 * when main() does, so that what the loader and the C++ library's start-up
 * do is never failed. */
#define _GNU_SOURCE
#include <errno.h>
#include <pthread.h>
#include <stddef.h>

#include "fault_plan.h"

typedef int (*main_function)(int, char **, char **);
typedef int (*start_function)(main_function, int, char **, void (*)(void),
                              void (*)(void), void (*)(void), void *);

static void *next___libc_start_main;
static void *next_pthread_create;
static main_function program_main;

static int counted_main(int argc, char **argv, char **envp) {
  fault_start_counting();
  return program_main(argc, argv, envp);
}

int __libc_start_main(main_function main, int argc, char **argv,
                      void (*init)(void), void (*fini)(void),
                      void (*rtld_fini)(void), void *stack_end) {
  program_main = main;
  fault_next(&next_pthread_create, "pthread_create");
  return NEXT(start_function, __libc_start_main)(
      counted_main, argc, argv, init, fini, rtld_fini, stack_end);
}

/* The C library's allocator under its own name, which needs no lookup. */
void *__libc_malloc(size_t size);

void *malloc(size_t size) {
  const struct fault_decision d =
      fault_before(FF_MALLOC, "malloc", NULL, NULL, -1);
  if (d.kind == FK_FAIL) {
    fault_after(&d);
    errno = d.error;
    return NULL;
  }
  void *block = __libc_malloc(size);
  fault_after(&d);
  return block;
}

int pthread_create(pthread_t *thread, const pthread_attr_t *attributes,
                   void *(*run)(void *), void *argument) {
  const struct fault_decision d =
      fault_before(FF_THREAD, "pthread_create", NULL, NULL, -1);
  if (d.kind == FK_FAIL) {
    fault_after(&d);
    return d.error;
  }
  const int result = NEXT(int (*)(pthread_t *, const pthread_attr_t *,
                                  void *(*)(void *), void *),
                          pthread_create)(thread, attributes, run, argument);
  fault_after(&d);
  return result;
}
