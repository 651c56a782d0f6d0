// Fuzzes the expression parser: any text must either give a tree that evaluates, or
// be rejected, without crashing, hanging or leaking.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bulletml/Calc.h"
#include "bulletml/ExpressionContext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto tree = calc(text.c_str());
    if (!tree) return 0;
    std::vector<double> parameters = {0.0, 10.0, 3.0};
    ExpressionContext::set(0.25, &parameters, nullptr);
    volatile double value = tree->value();
    ExpressionContext::set(0.0, nullptr, nullptr);
    (void)value;
    return 0;
}
