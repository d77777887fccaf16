#pragma once
// A POSIX file descriptor closed on every exit path. Private to storage.

namespace engine::storage {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now so that a failing close (a delayed write error) can be reported.
    bool close();

private:
    int fd_;
};

}  // namespace engine::storage
