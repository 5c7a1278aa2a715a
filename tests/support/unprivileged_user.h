#pragma once
// Tests run as root, which may open any file for writing whatever its permission bits say. For
// the scope of this object the process acts as the user "nobody" instead, so that a file marked
// read-only is read-only to it. Files it must read need to be readable by others, and their
// folders searchable.
#include <gtest/gtest.h>
#include <unistd.h>

class TUnprivilegedUser {
public:
    TUnprivilegedUser()
    {
        if (geteuid() == 0 && seteuid(65534) == 0) dropped_ = true;
    }
    ~TUnprivilegedUser()
    {
        if (dropped_ && seteuid(0) != 0) ADD_FAILURE() << "could not become root again";
    }
    TUnprivilegedUser(const TUnprivilegedUser&) = delete;
    TUnprivilegedUser& operator=(const TUnprivilegedUser&) = delete;

    // False when running as root and the user could not be changed: the test cannot be made.
    bool Effective() const { return dropped_ || geteuid() != 0; }

private:
    bool dropped_ = false;
};
