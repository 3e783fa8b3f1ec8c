// A test that never ends, as a fault can make any test: the test run must
// end it by its timeout and report it as failed (see tests/CMakeLists.txt).
#include <chrono>
#include <thread>

int main() {
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
