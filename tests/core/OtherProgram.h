#pragma once
// Another running program of the user, in a child process of the test: it keeps its recovery copy
// in `folder` with the character file `file` marked open, until the object goes.
#include "core/persistence/Recovery.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace folio::test {

class OtherProgram {
public:
    OtherProgram(const std::string& folder, const std::string& file)
    {
        EXPECT_EQ(::pipe(toChild_), 0);
        EXPECT_EQ(::pipe(fromChild_), 0);
        child_ = ::fork();
        EXPECT_GE(child_, 0);
        if (child_ == 0) {
            {
                RecoveryCopy other(folder);
                other.markOpen(file);
                char c = 'r';
                (void)::write(fromChild_[1], &c, 1);
                (void)::read(toChild_[0], &c, 1); // until told to end
            }
            ::_exit(0);
        }
        char c = 0;
        EXPECT_EQ(::read(fromChild_[0], &c, 1), 1);
    }

    ~OtherProgram()
    {
        const char c = 'e';
        (void)::write(toChild_[1], &c, 1);
        int status = 0;
        ::waitpid(child_, &status, 0);
        for (const int fd : {toChild_[0], toChild_[1], fromChild_[0], fromChild_[1]})
            ::close(fd);
    }

    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

private:
    int toChild_[2]{};
    int fromChild_[2]{};
    pid_t child_ = -1;
};

} // namespace folio::test
