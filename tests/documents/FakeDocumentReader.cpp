// A stand-in for lunvexa-document-reader, started the same way (--max-bytes N -- FILE), that
// does what the first word of the file says: crash, hang, talk nonsense, stop in the middle of
// its answer, fail after a whole answer, send more text than the bound, or take memory without
// end. Each would give a text if the program did not guard against it.

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

void answer(const std::string& text)
{
    std::printf("LVXR1\nT%zu\n%sR0\n", text.size(), text.c_str());
    std::fflush(stdout);
}

// Takes memory in steps and touches it; at 512 MB it stops and answers, which it never does
// while a lower memory limit holds.
void allocate()
{
    std::vector<char*> blocks;
    for (int step = 0; step < 32; ++step) {
        char* block = static_cast<char*>(std::malloc(16 << 20));
        if (block == nullptr)
            std::abort();
        std::memset(block, step + 1, 16 << 20);
        blocks.push_back(block);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    answer("unbounded");
    for (char* block : blocks)
        std::free(block);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const long long maxBytes = std::atoll(argv[2]);
    std::string mode;
    std::ifstream(argv[4]) >> mode;

    if (mode == "crash") {
        std::raise(SIGSEGV);
    } else if (mode == "hang") {
        std::printf("LVXR1\nP10\n");
        std::fflush(stdout);
        while (true)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    } else if (mode == "garbage") {
        std::printf("Segmentation fault\n");
    } else if (mode == "cut") {
        std::printf("LVXR1\nT3\nabc");
    } else if (mode == "failing") {
        answer("abc");
        return 3;
    } else if (mode == "flood") {
        // Twice the bound in small pieces, each a valid frame, then a valid result.
        std::printf("LVXR1\n");
        for (long long sent = 0; sent <= 2 * maxBytes; sent += 4)
            std::printf("T4\nabcd");
        std::printf("R0\n");
    } else if (mode == "allocate") {
        allocate();
    } else {
        answer(mode);
    }
    return 0;
}
