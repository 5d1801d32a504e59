#ifndef PELKONV_TESTS_SUPPORT_PIPES_H_
#define PELKONV_TESTS_SUPPORT_PIPES_H_

#include <poll.h>

#include <string>

// Reads what a child has written into whichever of its two pipes (standard
// output and standard error) poll found ready, appending it to texts; a
// pipe at its end gets the descriptor -1. Gives how many stay open.
int ReadReadyPipes(pollfd (&fds)[2], std::string* const (&texts)[2]);

#endif  // PELKONV_TESTS_SUPPORT_PIPES_H_
