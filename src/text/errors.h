#pragma once
// Failures that a user can cause (a file that cannot be read or written, a number that is
// not one, an address outside the image) are raised as these, each with a message that can
// be shown as it stands. The window shows it in a message box; the CLI prints it.

#include <stdexcept>
#include <string>

namespace tarnic {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file or folder could not be opened, read or written.
class FileError : public Error {
 public:
  using Error::Error;
};

// Input that is not what it must be: a bad number, an over-long file, a range past the end.
class InputError : public Error {
 public:
  using Error::Error;
};

// A read or write that would leave the 8 MiB flash image.
class FlashBoundsError : public Error {
 public:
  using Error::Error;
};

}  // namespace tarnic
