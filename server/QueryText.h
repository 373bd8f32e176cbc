#pragma once
// The query of a request target, split into its fields as sent: every
// occurrence of a key is kept, repeated or not, so that a repeated field can be
// refused.

#include "server/SubmissionRules.h"

#include <string>

// "path?a=1&b=%41" gives {a: "1", b: "A"}. Percent escapes are decoded (a
// malformed one is kept as it stands) and '+' stands for a space. A field
// without '=' has an empty value; empty fields ("a=1&&b=2") are skipped.
QueryFields parseQuery(const std::string& target);
