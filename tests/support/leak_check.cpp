// Objects are compared one by one, not counted: a test that releases one object it did not make
// and leaks another of the same kind still fails.
#include "leak_check.h"

#include <layer/live_objects.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

std::vector<layer::LiveObject> live_objects() {
    std::vector<layer::LiveObject> all;
    for (auto list : {layer::live_gdi_handles, layer::live_kernel_handles, layer::live_global_blocks, layer::live_imaging_objects}) {
        auto some = list();
        all.insert(all.end(), some.begin(), some.end());
    }
    std::sort(all.begin(), all.end());
    return all;
}

class LeakCheck : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { before_ = live_objects(); }

    // Runs before the result is printed (end events reach the listeners last added first), so
    // that a leak shows as the test's own failure.
    void OnTestEnd(const testing::TestInfo& info) override {
        const auto after = live_objects();
        std::vector<layer::LiveObject> made;
        std::set_difference(after.begin(), after.end(), before_.begin(), before_.end(), std::back_inserter(made));
        for (const auto& object : made)
            ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " leaves " << object.kind << " 0x" << std::hex
                          << object.handle << " alive";
        before_.clear();
    }

private:
    std::vector<layer::LiveObject> before_;
};

} // namespace

testing::TestEventListener* make_leak_check() { return new LeakCheck; }
