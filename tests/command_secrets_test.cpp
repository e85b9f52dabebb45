// SPDX-License-Identifier: GPL-2.0-or-later
// Secrets on a command line are masked before the line is kept.
#include "dos/history/command_secrets.h"

#include <gtest/gtest.h>

namespace zeb {
namespace {

struct SecretCase {
  const char* line;
  const char* kept;
};

TEST(MaskSecrets, MasksPasswordOptionsAndUrlPasswordsOnly) {
  const SecretCase cases[] = {
      {"mysql --password=hunter2 db", "mysql --password=*** db"},
      {"mysql --password hunter2 db", "mysql --password *** db"},
      {"tool -PASSWD  secret2", "tool -PASSWD  ***"},
      {"PGPASSWORD=pw psql", "PGPASSWORD=*** psql"},
      {"app --api-token=abc --db_pwd:xyz", "app --api-token=*** --db_pwd:***"},
      {"net use /pass:abc", "net use /pass:***"},
      {"get https://ann:s3cret@example.com/x", "get https://ann:***@example.com/x"},
      {"get https://example.com/a:b@c", "get https://example.com/a:b@c"},  // no user part
      {"get ftp://ann@example.com", "get ftp://ann@example.com"},          // no password
      {"ls -l passwords.txt", "ls -l passwords.txt"},
      {"rsync --bypass x", "rsync --bypass x"},
      {"compass --passive", "compass --passive"},
      {"tool --password", "tool --password"},  // nothing after it
      {"  true   ", "  true   "},
      {"", ""},
  };
  for (const SecretCase& c : cases) EXPECT_EQ(MaskSecrets(c.line), c.kept) << c.line;
}

}  // namespace
}  // namespace zeb
