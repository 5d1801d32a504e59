/*
 * Turns a thrown TIoError into a returned copy; a wrong text is a non-fatal failure, and other
 * exception types pass through.
 */
#include "tests/support/expect_io_error.h"

#include <gtest/gtest.h>

#include <string>

pelkonv::TIoError ExpectIoError(const std::function<void()>& fn,
                                std::string_view text) {
  try {
    fn();
  } catch (const pelkonv::TIoError& error) {
    EXPECT_EQ(error.what(), text);
    return error;
  }
  ADD_FAILURE() << "no TIoError, expected \"" << text << "\"";
  return pelkonv::TIoError(-1, {}, "");
}
