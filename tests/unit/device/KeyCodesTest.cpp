/*
 * Checks that ModifierBit turns each code from 224 to 231 into one bit, 1 << (code - 224), and
 * returns every other code unchanged, and that IsModifierKey holds on exactly that range. The
 * neighbours 223 and 232 and far codes such as 0 and 250 pin both edges.
 */
#include "app/device/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace vekora {
namespace {

struct BitCase {
    int code;
    int result;
};

class ModifierBits : public ::testing::TestWithParam<BitCase> {};

TEST_P(ModifierBits, ModifiersGiveTheirBitOtherCodesPassThrough) {
    EXPECT_EQ(ModifierBit(GetParam().code), GetParam().result);
    // The expected value is computed from the range rather than stored, so every row checks
    // IsModifierKey at the boundaries too; 227 is three steps above 224 and so gives 0x08.
    EXPECT_EQ(IsModifierKey(GetParam().code), GetParam().code >= 224 && GetParam().code <= 231);
}

INSTANTIATE_TEST_SUITE_P(Codes, ModifierBits,
                         ::testing::Values(BitCase{224, 0x01}, BitCase{225, 0x02},
                                           BitCase{226, 0x04}, BitCase{227, 0x08},
                                           BitCase{228, 0x10}, BitCase{229, 0x20},
                                           BitCase{230, 0x40}, BitCase{231, 0x80},
                                           BitCase{223, 223}, BitCase{232, 232}, BitCase{4, 4},
                                           BitCase{175, 175}, BitCase{250, 250}, BitCase{0, 0}),
                         [](const auto& info) { return "code" + std::to_string(info.param.code); });

}  // namespace
}  // namespace vekora
