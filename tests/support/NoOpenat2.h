#pragma once
// Makes this process's openat2 calls fail with `answer` from here on, as on a kernel without the call
// (ENOSYS) or under a sandbox's filter that refuses it (ENOSYS or EPERM). The filter cannot be lifted:
// call it in a child process of its own (a death test's).

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

// Puts the system-call filter of `count` steps in force for this process for good (`what` names it
// in the message, and the process ends with 2, when it cannot be put in force).
inline void InstallSyscallFilter(sock_filter* filter, size_t count, const char* what) {
    sock_fprog program{static_cast<unsigned short>(count), filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
        std::perror(what);
        std::_Exit(2);
    }
}

inline void RefuseOpenat2(int answer) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<uint32_t>(answer) & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    InstallSyscallFilter(filter, std::size(filter), "the openat2 filter");
}
