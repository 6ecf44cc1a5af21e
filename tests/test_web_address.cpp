#include <gtest/gtest.h>

#include <string>

#include "platform/web_address.h"

namespace {

struct AddressCase {
    std::string address;
    bool accepted;
};

class WebAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyPlainHttpAndHttpsAddressesAreOpened) {
    EXPECT_EQ(plat::IsWebAddress(GetParam().address), GetParam().accepted) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    testing::Values(AddressCase{"http://example.org/", true},
                    AddressCase{"https://example.org/cgi-bin/gameres.pl?g=kxr&e=0123456789", true},
                    AddressCase{"HTTP://EXAMPLE.ORG/?r=kxr", true},
                    AddressCase{"hTTpS://example.org", true},
                    AddressCase{"", false},
                    AddressCase{"http://", false},
                    AddressCase{"https:/example.org", false},
                    AddressCase{"ftp://example.org/", false},
                    AddressCase{"file:///etc/passwd", false},
                    AddressCase{"javascript:alert(1)", false},
                    AddressCase{"example.org", false},
                    AddressCase{"--help", false},
                    AddressCase{" http://example.org/", false},
                    AddressCase{"http://example.org/a b", false},
                    AddressCase{"http://example.org/\n--new-window", false},
                    AddressCase{"http://example.org/\t", false},
                    AddressCase{"http://example.org/\x7F", false},
                    AddressCase{"http://exa\xE9mple.org/", false},
                    AddressCase{std::string("http://example.org/\0x", 21), false}));

}  // namespace
