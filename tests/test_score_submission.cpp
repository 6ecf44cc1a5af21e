// The score submission: the record, its scrambling into digits and the
// address that carries them.
#include <gtest/gtest.h>

#include <string>

#include "screens/score_submission.h"

namespace {

TEST(ScoreSubmission, TheRecordHoldsScoreLevelNameAndTheProductTags) {
    struct Case {
        int score, level;
        const char* name;
        const char* record;
    };
    const Case cases[] = {
        {1250, 1, "Ann", "1250\t2\tAnn\tkxr\texe"},
        {0, 0, "", "0\t1\t\tkxr\texe"},
        {2147483647, 2, "Ann\tEve\nX", "2147483647\t3\tAnn Eve X\tkxr\texe"},  // every digit; no extra fields
    };
    for (const Case& c : cases) EXPECT_EQ(SubmissionRecord(c.score, c.level, c.name), c.record) << c.record;
}

// Worked by hand for "1250\t2\tAnn\tkxr\texe" (18 bytes summing to 1234)
// with mask 0x5A, start 0x3C and the table 17 2B 4D 61 8E 93 A5 C7 D9 F0:
//   check bytes  1234 mod 256 = 210; the masked bytes sum to 254
//   group 0      210 ^ 0x3C (start) ^ 0x17 = 249
//   group 1      254 ^ 210 ^ 0x2B = 7
//   group 2      '1' (49) ^ 254 ^ 0x4D = 130
// and so on for the remaining 17 bytes, 20 groups in all.
TEST(ScoreSubmission, AKnownRecordGivesTheDigitsWorkedOutByHand) {
    const std::string digits = EncodeSubmission("1250\t2\tAnn\tkxr\texe");
    EXPECT_EQ(digits, "249007130098137150156252226184056043042003157153222171196237");
    EXPECT_EQ(EncodeSubmission("7\t1\tA\tkxr\texe"), "079021032095182171237143187227029080033124147");
}

TEST(ScoreSubmission, EveryByteBecomesThreeDigitsTwoCheckBytesFirst) {
    for (const std::string& record :
         {std::string(), std::string("x"), std::string(300, '\xFF'), std::string("\0\x01\x80 ~", 5)}) {
        const std::string digits = EncodeSubmission(record);
        ASSERT_EQ(digits.size(), 3 * (record.size() + 2)) << record.size();
        for (std::size_t i = 0; i < digits.size(); i += 3) {
            const int group = std::stoi(digits.substr(i, 3));
            EXPECT_LE(group, 255) << i;
        }
        EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
    }
}

TEST(ScoreSubmission, TheAddressIsTheServerThenTheFixedPathThenTheDigits) {
    EXPECT_EQ(SubmissionAddress("https://scores.example.net/", "249007"),
              "https://scores.example.net/cgi-bin/gameres.pl?g=kxr&e=249007");
    EXPECT_EQ(SubmissionAddress("", "1"), "cgi-bin/gameres.pl?g=kxr&e=1");
}

}  // namespace
