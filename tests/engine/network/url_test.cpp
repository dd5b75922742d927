/*
 * Checks Url::parse with three kinds of input: addresses with known parts, malformed ones that
 * must give a reason, and seeded random text. In the random test an accepted address is put
 * together again from its parsed parts and parsed once more, which shows that the parts agree with
 * each other. No server is involved.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "network/Url.h"

using engine::network::Url;

namespace {

struct Good {
    const char* text;
    const char* scheme;
    const char* host;
    uint16_t port;
    const char* target;
};

TEST(Url, ParsesTheAddressesTheClientsUse) {
    const Good cases[] = {
        {"http://127.0.0.1:8103/mb/saveuser/", "http", "127.0.0.1", 8103, "/mb/saveuser/"},
        {"http://127.0.0.1:8103", "http", "127.0.0.1", 8103, "/"},
        {"ws://localhost:8105", "ws", "localhost", 8105, "/"},
        {"WSS://Game.example:443/chat?x=1", "wss", "Game.example", 443, "/chat?x=1"},
        {"https://h", "https", "h", 443, "/"},
        {"http://h?q=1", "http", "h", 80, "/?q=1"},
        {"ws://[::1]:9000/a", "ws", "::1", 9000, "/a"},
        {"http://h/api/leagues/1_2", "http", "h", 80, "/api/leagues/1_2"},
    };
    for (const Good& c : cases) {
        Url url;
        ASSERT_TRUE(Url::parse(c.text, url)) << c.text;
        EXPECT_EQ(url.scheme, c.scheme);
        EXPECT_EQ(url.host, c.host);
        EXPECT_EQ(url.port, c.port);
        EXPECT_EQ(url.target, c.target);
    }
}

TEST(Url, RefusesMalformedAddressesWithAReason) {
    // Among the port cases, 0 and 65536 are the nearest values outside the valid range of 1 to
    // 65535.
    const char* bad[] = {"",           "127.0.0.1:8103", "ftp://h/",         "http://",       "http:///x",
                         "http://h:0", "http://h:65536", "http://h:12345678", "http://h:/",   "http://h:8a/",
                         "http://u@h", "http://a b/",    "http://h/a b",     "http://h/\x01", "http://h/#frag",
                         "http://[::1", "http://[]/",    "http://.h/",       "http://h..x/",  "http://h/\xc3\xa9"};
    for (const char* text : bad) {
        Url url;
        std::string error;
        EXPECT_FALSE(Url::parse(text, url, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Whatever the bytes, parsing ends with a clear yes or no, and a yes is self-consistent.
TEST(Url, ParsesAnythingWithoutFailing) {
    std::mt19937 random(1234);
    const std::string alphabet = "htpsw:/[]@?#%.-_0123456789abcXYZ \x01\xff";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        if (i % 2) text = "http://";
        int length = static_cast<int>(random() % 40);
        // Every third text draws from all 256 byte values, the others from the URL-like alphabet.
        for (int j = 0; j < length; ++j)
            text += i % 3 ? alphabet[random() % alphabet.size()] : static_cast<char>(random() % 256);
        Url url;
        std::string error;
        if (Url::parse(text, url, &error)) {
            EXPECT_TRUE(error.empty());
            EXPECT_FALSE(url.host.empty());
            EXPECT_GT(url.port, 0);
            ASSERT_FALSE(url.target.empty());
            EXPECT_EQ(url.target[0], '/');
            Url again;
            // A colon in the host means an IPv6 address, which is stored without brackets. They
            // are put back so that the port can be told apart: "::1" with port 9000 becomes
            // "[::1]:9000".
            std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
            ASSERT_TRUE(Url::parse(url.scheme + "://" + host + ":" + std::to_string(url.port) + url.target, again))
                << text;
            EXPECT_EQ(again.target, url.target);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    Url url;
    // Length alone is reason to refuse: the target would be 10001 otherwise valid characters.
    EXPECT_FALSE(Url::parse("http://h/" + std::string(10000, 'a'), url));
}

}  // namespace
