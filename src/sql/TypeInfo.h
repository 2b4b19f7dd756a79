// SPDX-License-Identifier: MIT
// TypeInfo: sizes and traits of the standard type codes that both drivers report alike
// (driver-internal).
#pragma once

namespace formwork::sql::detail {

constexpr int kUnbounded = 2147483647;

// Characters needed to show any value of the type; precision/scale as declared (0 = none).
int displaySizeFor(int type, int precision, int scale);
// The precision a type has when none was declared (10 for INTEGER ...), else 0.
int defaultPrecisionFor(int type);
bool isSignedType(int type);

} // namespace formwork::sql::detail
