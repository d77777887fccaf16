#include "platform/storage/FileDescriptor.h"

#include <unistd.h>

namespace engine::storage {

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileDescriptor::close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
}

}  // namespace engine::storage
