// SHA-256 and HMAC-SHA256 give the published digests: the FIPS 180 examples (among them a message
// whose padding takes a second block, and one of a million bytes) and the RFC 4231 test cases
// (keys shorter and longer than a block, data longer than a block, a digest cut to 128 bits).
#include "rt/keyed_hash.hpp"

#include <gtest/gtest.h>

namespace {

TEST(KeyedHash, Sha256GivesThePublishedDigests) {
    const struct {
        rt::Bytes message;
        const char* digest;
    } cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqr"
         "stu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {rt::Bytes(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.size());
        EXPECT_EQ(rt::hexOf(rt::sha256(c.message)), c.digest);
    }
}

TEST(KeyedHash, HmacSha256GivesThePublishedDigests) {
    rt::Bytes counting;
    for (char b = 1; b <= 25; ++b) counting += b;
    const rt::Bytes longKey(131, '\xaa');
    const struct {
        rt::Bytes key, data;
        const char* digest;  // RFC 4231 case 5 publishes the first 128 bits only
    } cases[] = {
        {rt::Bytes(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {rt::Bytes(20, '\xaa'), rt::Bytes(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {counting, rt::Bytes(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {rt::Bytes(20, '\x0c'), "Test With Truncation", "a3b6167473100ee06e0c796c2955552b"},
        {longKey, "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {longKey,
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        const rt::Bytes digest = rt::hexOf(rt::hmacSha256(c.key, c.data));
        EXPECT_EQ(digest.substr(0, std::char_traits<char>::length(c.digest)), c.digest);
        EXPECT_EQ(digest.size(), 64u);
    }
}

}  // namespace
