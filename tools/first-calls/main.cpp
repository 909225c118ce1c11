// first-calls: runs a program and writes the names of its executable's functions in the order they
// were first called, one a line (the form of lld's --symbol-ordering-file).
//
//   first-calls OUT -- PROGRAM [ARGS...]
//
// The program runs under ptrace with a one-shot breakpoint (int3) on the entry of every function its
// symbol table names; each hit is written down, the original byte put back and the thread resumed at
// the function's entry, so every function costs one stop, the first time it runs. Every thread of the
// program is followed; the program's output and exit status are its own (first-calls exits with the
// program's status, 128 + the signal's number when a signal ended it). Functions of shared libraries
// are not followed. Linux on x86-64 only; the executable must keep its symbol table (not stripped).
#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Function {
    std::vector<std::string> names;  // every name at this address (a constructor's C1 and C2 forms, ...)
    uint8_t original = 0;
    bool armed = false;
    bool hit = false;
};

int Fail(const std::string& what) {
    std::fprintf(stderr, "first-calls: %s\n", what.c_str());
    return 2;
}

// The functions of an ELF64 executable's symbol table by their link-time address; empty with `error`
// set when the file is not one this tool reads.
std::map<uint64_t, Function> ReadFunctions(const char* path, bool& positionIndependent, std::string& error) {
    std::map<uint64_t, Function> functions;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        error = std::string("cannot open ") + path + ": " + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return functions;
    }
    const auto size = static_cast<size_t>(info.st_size);
    void* mapped = size >= sizeof(Elf64_Ehdr) ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    ::close(fd);
    if (mapped == MAP_FAILED) {
        error = std::string(path) + " is not an ELF executable";
        return functions;
    }
    const auto* bytes = static_cast<const uint8_t*>(mapped);
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes);
    const auto inside = [size](uint64_t offset, uint64_t length) { return offset <= size && length <= size - offset; };
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0 || header->e_ident[EI_CLASS] != ELFCLASS64 ||
        header->e_machine != EM_X86_64 || (header->e_type != ET_EXEC && header->e_type != ET_DYN) ||
        !inside(header->e_shoff, uint64_t{header->e_shnum} * sizeof(Elf64_Shdr))) {
        error = std::string(path) + " is not an x86-64 ELF executable";
        ::munmap(mapped, size);
        return functions;
    }
    positionIndependent = header->e_type == ET_DYN;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes + header->e_shoff);
    for (unsigned s = 0; s < header->e_shnum; ++s) {
        const Elf64_Shdr& table = sections[s];
        if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum) continue;
        const Elf64_Shdr& strings = sections[table.sh_link];
        if (!inside(table.sh_offset, table.sh_size) || !inside(strings.sh_offset, strings.sh_size)) continue;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes + table.sh_offset);
        const size_t count = table.sh_size / sizeof(Elf64_Sym);
        const char* names = reinterpret_cast<const char*>(bytes + strings.sh_offset);
        for (size_t i = 0; i < count; ++i) {
            const Elf64_Sym& symbol = symbols[i];
            if (ELF64_ST_TYPE(symbol.st_info) != STT_FUNC || symbol.st_shndx == SHN_UNDEF || symbol.st_size == 0 ||
                symbol.st_name >= strings.sh_size) {
                continue;
            }
            const char* name = names + symbol.st_name;
            if (::strnlen(name, strings.sh_size - symbol.st_name) == strings.sh_size - symbol.st_name) continue;
            if (*name != '\0') functions[symbol.st_value].names.emplace_back(name);
        }
    }
    ::munmap(mapped, size);
    if (functions.empty()) error = std::string(path) + " has no symbol table of functions (stripped?)";
    return functions;
}

// Where the executable was loaded: the start of its mapping at file offset 0.
bool LoadBias(pid_t pid, const char* path, uint64_t& bias) {
    char real[PATH_MAX];
    if (::realpath(path, real) == nullptr) return false;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long start = 0, end = 0, offset = 0;
        char perms[8] = {};
        int at = 0;
        if (std::sscanf(line.c_str(), "%llx-%llx %7s %llx %*s %*s %n", &start, &end, perms, &offset, &at) < 4) continue;
        if (offset == 0 && at > 0 && line.compare(static_cast<size_t>(at), std::string::npos, real) == 0) {
            bias = start;
            return true;
        }
    }
    return false;
}

bool Poke(int mem, uint64_t address, uint8_t value) {
    return ::pwrite(mem, &value, 1, static_cast<off_t>(address)) == 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4 || std::strcmp(argv[2], "--") != 0) {
        std::fprintf(stderr, "usage: first-calls OUT -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const char* out = argv[1];
    const char* program = argv[3];
    bool positionIndependent = false;
    std::string error;
    std::map<uint64_t, Function> byLinkAddress = ReadFunctions(program, positionIndependent, error);
    if (byLinkAddress.empty()) return Fail(error);

    const pid_t child = ::fork();
    if (child < 0) return Fail(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execv(program, argv + 3);
        std::fprintf(stderr, "first-calls: cannot run %s: %s\n", program, std::strerror(errno));
        ::_exit(127);
    }
    // The SIGTRAP of the exec: the program is loaded and has not run yet.
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return Fail("the program did not start");
    ::ptrace(PTRACE_SETOPTIONS, child, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL));
    uint64_t bias = 0;
    if (positionIndependent && !LoadBias(child, program, bias)) {
        ::kill(child, SIGKILL);
        return Fail("cannot find where the executable was loaded");
    }
    const int mem = ::open(("/proc/" + std::to_string(child) + "/mem").c_str(), O_RDWR | O_CLOEXEC);
    if (mem < 0) {
        ::kill(child, SIGKILL);
        return Fail(std::string("cannot open the program's memory: ") + std::strerror(errno));
    }
    std::unordered_map<uint64_t, Function> functions;
    functions.reserve(byLinkAddress.size());
    for (auto& [address, function] : byLinkAddress) {
        Function& f = functions[address + bias];
        f = std::move(function);
        f.armed =
            ::pread(mem, &f.original, 1, static_cast<off_t>(address + bias)) == 1 && Poke(mem, address + bias, 0xCC);
    }
    std::vector<uint64_t> order;
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);

    int exitCode = 1;
    for (;;) {
        const pid_t tid = ::waitpid(-1, &status, __WALL);
        if (tid < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (tid == child) {
                exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            continue;
        }
        if (!WIFSTOPPED(status)) continue;
        int signal = WSTOPSIG(status);
        if ((status >> 16) != 0) {
            signal = 0;  // a new thread (clone event): it is followed from here
        } else if (signal == SIGSTOP) {
            signal = 0;  // a new thread's first stop
        } else if (signal == SIGTRAP) {
            user_regs_struct regs{};
            if (::ptrace(PTRACE_GETREGS, tid, nullptr, &regs) == 0) {
                const auto found = functions.find(regs.rip - 1);
                if (found != functions.end() && found->second.armed) {
                    Function& f = found->second;
                    // A second thread may have reached the same entry before its byte was put back: it
                    // is only resumed there.
                    if (!f.hit) {
                        f.hit = true;
                        order.push_back(found->first);
                        Poke(mem, found->first, f.original);
                    }
                    regs.rip -= 1;
                    ::ptrace(PTRACE_SETREGS, tid, nullptr, &regs);
                    signal = 0;
                }
            }
        }
        ::ptrace(PTRACE_CONT, tid, nullptr, reinterpret_cast<void*>(static_cast<intptr_t>(signal)));
    }
    ::close(mem);

    std::ofstream list(out, std::ios::trunc);
    for (uint64_t address : order) {
        for (const std::string& name : functions[address].names) list << name << '\n';
    }
    list.close();
    if (!list) return Fail(std::string("cannot write ") + out);
    std::fprintf(stderr, "first-calls: %zu of %zu functions called, written to %s\n", order.size(), functions.size(),
                 out);
    return exitCode;
}
