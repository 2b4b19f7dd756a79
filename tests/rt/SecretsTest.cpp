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
        // user info up to the authority's last '@'; a path's '@' is not user info
        {"postgresql://u:p@ss@h/db", "postgresql://u:****@h/db"},
        {"postgresql://h:5432/db?note=a:b@c", "postgresql://h:5432/db?note=a:b@c"},
        // PASSWORD clauses of statements, in any case and quoting
        {"ALTER ROLE bob PASSWORD 'it''s' VALID UNTIL 'infinity'",
         "ALTER ROLE bob PASSWORD '****' VALID UNTIL 'infinity'"},
        {"create user u with encrypted password\n  'x y'",
         "create user u with encrypted password\n  '****'"},
        {"CREATE ROLE r LOGIN PASSWORD E'a\\'b' CREATEDB",
         "CREATE ROLE r LOGIN PASSWORD E'****' CREATEDB"},
        {"ALTER USER u PASSWORD $pw$x'y$pw$;", "ALTER USER u PASSWORD $pw$****$pw$;"},
        {"ALTER ROLE u PASSWORD 'unterminated", "ALTER ROLE u PASSWORD '****"},
        {"ALTER ROLE u PASSWORD NULL", "ALTER ROLE u PASSWORD NULL"},
        {"OPTIONS (user 'u', password 'p')", "OPTIONS (user 'u', password '****')"},
        // what a server echoes: the statement excerpt of a failure, a libpq URI it could not parse
        {"syntax error at or near \"LOGN\"\nLINE 1: CREATE ROLE r LOGN PASSWORD 'pw'\n"
         "                      ^",
         "syntax error at or near \"LOGN\"\nLINE 1: CREATE ROLE r LOGN PASSWORD '****'\n"
         "                      ^"},
        {"unexpected character \"x\" at position 25 in URI (expected \":\" or \"/\"): "
         "\"postgresql://u:pw@[::1]x/db?sslpassword=k\"",
         "unexpected character \"x\" at position 25 in URI (expected \":\" or \"/\"): "
         "\"postgresql://u:****@[::1]x/db?sslpassword=****"},
        {"invalid percent-encoded token: \"a%zz\"b\"", "invalid percent-encoded token: \"****\""},
        {"forbidden value %00 in percent-encoded value: \"p%00\"\nnext",
         "forbidden value %00 in percent-encoded value: \"****\"\nnext"},
        {"missing \"=\" after \"pw\" in connection info string",
         "missing \"=\" after \"****\" in connection info string"},
        {"could not translate host name \"ss@127.0.0.1\" to address",
         "could not translate host name \"****@127.0.0.1\" to address"},
        {"could not translate host name \"db.example\" to address",
         "could not translate host name \"db.example\" to address"},
        // shapes only: data that equals a password, or mentions one, stays as it is
        {"Key (name)=(hunter2) already exists.", "Key (name)=(hunter2) already exists."},
        {"Failing row contains (1, hunter2, null).", "Failing row contains (1, hunter2, null)."},
        {"password authentication failed for user \"hunter2\"",
         "password authentication failed for user \"hunter2\""},
        {"syntax error at or near \"PASSWORD\"", "syntax error at or near \"PASSWORD\""},
        {"passwords 'a' and passwordless 'b'", "passwords 'a' and passwordless 'b'"},
        {"invalid URI query parameter: \"pasword\"", "invalid URI query parameter: \"pasword\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::maskSecrets(c.in), c.out) << c.in;
    // Masked once is masked: a text that went through two output points reads the same.
    for (const Case& c : cases)
        EXPECT_EQ(rt::maskSecrets(c.out), c.out) << c.out;
}
