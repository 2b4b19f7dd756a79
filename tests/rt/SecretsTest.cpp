// SPDX-License-Identifier: MIT
// Secrets: every password form the library may print is masked; nothing else changes.
#include "rt/Secrets.h"

#include <gtest/gtest.h>

using namespace formwork;

TEST(Secrets, MaskTable) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"postgresql://user:pw@host/db", "postgresql://user:****@host/db"},
        {"connect postgresql://u:p%40ss@h:5432/db failed",
         "connect postgresql://u:****@h:5432/db failed"},
        {"ftp://anon:x:y@ftp.example.org", "ftp://anon:****@ftp.example.org"},
        {"postgresql://user@host/db", "postgresql://user@host/db"},
        {"http://host:8080/path", "http://host:8080/path"},
        {"host=db user=me password=secret dbname=x", "host=db user=me password=**** dbname=x"},
        {"password = 'a b\\' c' port=5", "password = '****' port=5"},
        {"PASSWORD=\"q\" x", "PASSWORD=\"****\" x"},
        {"sslpassword=k1;pwd=k2&db_passwd=k3", "sslpassword=****;pwd=****&db_passwd=****"},
        {"jdbc:x://h/db?user=a&password=b", "jdbc:x://h/db?user=a&password=****"},
        {"---> PASS hunter2\r\n230 Logged in", "---> PASS ****\r\n230 Logged in"},
        {"pass my secret\nUSER bob", "pass ****\nUSER bob"},
        {"you pass the test", "you pass the test"},
        {"PASSIVE mode", "PASSIVE mode"},
        {"no secrets here", "no secrets here"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::maskSecrets(c.in), c.out) << c.in;
}
