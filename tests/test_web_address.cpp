/*
 * Checks which strings plat::IsWebAddress accepts: http or https in either letter case with
 * something after the two slashes, while other schemes, spaces, control characters and a non-ASCII
 * byte are refused. Every row of the value list runs as its own test, so one failure leaves the
 * others running.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/web_address.h"

namespace {

struct AddressCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    std::string address;
    bool accepted;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// AddressCase.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.name; }

class WebAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyPlainHttpAndHttpsAddressesAreOpened) {
    EXPECT_EQ(plat::IsWebAddress(GetParam().address), GetParam().accepted) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    testing::Values(
        AddressCase{"Http", "http://example.org/", true},
        AddressCase{"HttpsWithQuery", "https://example.org/cgi-bin/gameres.pl?g=kxr&e=0123456789", true},
        AddressCase{"UpperCaseScheme", "HTTP://EXAMPLE.ORG/?r=kxr", true},
        AddressCase{"MixedCaseScheme", "hTTpS://example.org", true}, AddressCase{"Empty", "", false},
        AddressCase{"SchemeOnly", "http://", false}, AddressCase{"OneSlash", "https:/example.org", false},
        AddressCase{"Ftp", "ftp://example.org/", false}, AddressCase{"LocalFile", "file:///etc/passwd", false},
        AddressCase{"Script", "javascript:alert(1)", false}, AddressCase{"NoScheme", "example.org", false},
        AddressCase{"CommandLineOption", "--help", false}, AddressCase{"LeadingSpace", " http://example.org/", false},
        AddressCase{"InnerSpace", "http://example.org/a b", false},
        AddressCase{"NewLine", "http://example.org/\n--new-window", false},
        AddressCase{"Tab", "http://example.org/\t", false}, AddressCase{"Delete", "http://example.org/\x7F", false},
        AddressCase{"Latin1Byte", "http://exa\xE9mple.org/", false},
        AddressCase{"ZeroByte", std::string("http://example.org/\0x", 21), false}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

}  // namespace
