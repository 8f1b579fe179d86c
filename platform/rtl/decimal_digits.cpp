/*
 * Turns an x87 extended value into 18 correctly rounded decimal digits in two stages.
 * estimateDecimal scales the value with tables of powers of ten, using rounded floating-point
 * arithmetic. exactDecimal passes that estimate to scaledFloor, which checks and corrects it with
 * exact BigInt arithmetic on the value's integer significand and binary exponent. Whenever the
 * exact floor falls outside 18 digits, exactDecimal moves the decimal exponent by one and retries
 * with the guess divided or multiplied by ten.
 */
#include "rtl/decimal_digits.h"

#include <bit>
#include <cstring>

#include "rtl/extended.h"
#include "rtl/powers_of_ten.h"

namespace number_text {

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr std::uint64_t kE17 = 100000000000000000ULL;
constexpr std::uint64_t kE18 = 1000000000000000000ULL;

// value = significand * 2^exponent, exactly.
struct Binary {
  std::uint64_t significand;
  int exponent;
};

Binary decompose(long double value) {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signAndExponent, reinterpret_cast<const char*>(&value) + 8, sizeof signAndExponent);
  const int biased = signAndExponent & 0x7FFF;
  // The x87 format stores the integer bit explicitly, so the value is significand * 2^(biased -
  // 16383 - 63): 1.0 has significand 2^63 and biased 16383, giving exponent -63. Denormals (biased
  // 0) use the exponent of biased 1.
  return {significand, (biased == 0 ? 1 : biased) - 16383 - 63};
}

// Unsigned integer of up to kLimbs 64-bit limbs, least significant first. The largest operand
// is about 5^4968 * 2^64, some 11 600 bits.
class BigInt {
 public:
  static constexpr int kLimbs = 192;

  explicit BigInt(std::uint64_t value) : size_(value != 0 ? 1 : 0) { limb_[0] = value; }

  void multiply(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const Uint128 product = static_cast<Uint128>(limb_[i]) * factor + carry;
      limb_[i] = static_cast<std::uint64_t>(product);
      carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) limb_[size_++] = carry;
  }

  void multiplyByPowerOfFive(int n) {
    // 5^27 is the largest power of five below 2^64; n = 30 multiplies once by it and then once by
    // 125.
    constexpr std::uint64_t kFive27 = 7450580596923828125ULL;
    for (; n >= 27; n -= 27) multiply(kFive27);
    std::uint64_t rest = 1;
    for (; n > 0; --n) rest *= 5;
    if (rest != 1) multiply(rest);
  }

  void shiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int limbs = bits / 64;
    const int shift = bits % 64;
    // Zeroing the limb above the top gives the bits shifted out of the top limb a place to land,
    // and the copy runs from the top down so that no limb is overwritten before it is read.
    limb_[size_] = 0;
    for (int i = size_; i >= 0; --i) {
      std::uint64_t moved = limb_[i] << shift;
      if (shift != 0 && i > 0) moved |= limb_[i - 1] >> (64 - shift);
      limb_[i + limbs] = moved;
    }
    for (int i = 0; i < limbs; ++i) limb_[i] = 0;
    size_ += limbs + 1;
    trim();
  }

  bool bit(int index) const {
    const int limb = index / 64;
    return limb < size_ && ((limb_[limb] >> (index % 64)) & 1) != 0;
  }

  bool anyBitBelow(int index) const {
    const int limb = index / 64;
    for (int i = 0; i < limb && i < size_; ++i) {
      if (limb_[i] != 0) return true;
    }
    if (limb >= size_ || index % 64 == 0) return false;
    return (limb_[limb] & ((std::uint64_t{1} << (index % 64)) - 1)) != 0;
  }

  // The 64 bits from bit `index` upward; the caller knows that nothing lies above them.
  std::uint64_t bitsFrom(int index) const {
    const int limb = index / 64;
    const int shift = index % 64;
    std::uint64_t out = limb < size_ ? limb_[limb] >> shift : 0;
    if (shift != 0 && limb + 1 < size_) out |= limb_[limb + 1] << (64 - shift);
    return out;
  }

  int compare(const BigInt& other) const {
    // Comparing sizes first is valid only because trim leaves no zero top limb after shifts and
    // subtractions.
    if (size_ != other.size_) return size_ < other.size_ ? -1 : 1;
    for (int i = size_ - 1; i >= 0; --i) {
      if (limb_[i] != other.limb_[i]) return limb_[i] < other.limb_[i] ? -1 : 1;
    }
    return 0;
  }

  // this -= other, with this >= other.
  void subtract(const BigInt& other) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t b = i < other.size_ ? other.limb_[i] : 0;
      const std::uint64_t d = limb_[i] - b - borrow;
      // A borrow leaves this limb when it is below b, or equal to b while a borrow came in: 0 - 0
      // - 1 wraps to all ones and borrows again.
      borrow = (limb_[i] < b || (limb_[i] == b && borrow != 0)) ? 1 : 0;
      limb_[i] = d;
    }
    trim();
  }

  void add(const BigInt& other) {
    std::uint64_t carry = 0;
    const int n = size_ > other.size_ ? size_ : other.size_;
    for (int i = 0; i < n; ++i) {
      const std::uint64_t a = i < size_ ? limb_[i] : 0;
      const std::uint64_t b = i < other.size_ ? other.limb_[i] : 0;
      const Uint128 sum = static_cast<Uint128>(a) + b + carry;
      limb_[i] = static_cast<std::uint64_t>(sum);
      carry = static_cast<std::uint64_t>(sum >> 64);
    }
    size_ = n;
    if (carry != 0) limb_[size_++] = carry;
  }

 private:
  void trim() {
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
  }

  std::uint64_t limb_[kLimbs + 1];
  int size_;
};

struct ScaledFloor {
  std::uint64_t floor;
  int half;  // the sign of (fraction - 1/2)
};

// floor(significand * 2^exponent * 10^p) and how its fraction compares with one half, exactly.
// `guess` is within a few units of the floor (used only when p < 0).
ScaledFloor scaledFloor(const Binary& b, int p, std::uint64_t guess) {
  if (p >= 0) {
    BigInt n(b.significand);
    n.multiplyByPowerOfFive(p);
    // 10^p = 5^p * 2^p, so only the power of five is multiplied and 2^p joins the binary exponent.
    const int shift = b.exponent + p;
    if (shift >= 0) {
      n.shiftLeft(shift);
      return {n.bitsFrom(0), -1};
    }
    const int s = -shift;
    // With s fraction bits, bit s-1 is the half and any lower bit lifts the fraction above it: 3 *
    // 2^-1 = 1.5 gives floor 1 and half 0.
    const int half = !n.bit(s - 1) ? -1 : (n.anyBitBelow(s - 1) ? 1 : 0);
    return {n.bitsFrom(s), half};
  }
  // significand * 2^exponent / (5^q * 2^q), as numerator / denominator.
  const int q = -p;
  const int shift = b.exponent - q;
  BigInt numerator(b.significand);
  BigInt denominator(1);
  denominator.multiplyByPowerOfFive(q);
  // The common power of two goes on whichever side keeps both operands integers.
  if (shift >= 0) {
    numerator.shiftLeft(shift);
  } else {
    denominator.shiftLeft(-shift);
  }
  std::uint64_t floor = guess;
  BigInt product = denominator;
  product.multiply(floor);
  // The guess is corrected in both directions: first lowered until floor * denominator <=
  // numerator, then raised while the remainder still holds a whole denominator.
  while (product.compare(numerator) > 0) {
    product.subtract(denominator);
    --floor;
  }
  BigInt rest = numerator;
  rest.subtract(product);
  while (rest.compare(denominator) >= 0) {
    rest.subtract(denominator);
    ++floor;
  }
  // Doubling the remainder and comparing it with the denominator gives the sign of fraction - 1/2.
  rest.shiftLeft(1);
  return {floor, rest.compare(denominator)};
}

}  // namespace

long double scaleByPowerOfTen(long double value, long long n) {
  const auto magnitude = static_cast<unsigned long long>(n < 0 ? -n : n);
  // |n| is split into a base-32 digit, a base-16 digit and the rest: n = 1000 gives 8, 15 and 1,
  // that is 10^8 * 10^480 * 10^512.
  const unsigned long long index[3] = {magnitude % 32, (magnitude / 32) % 16, magnitude / 512};
  const long double* const table[3] = {kPowersOfTen1, kPowersOfTen32, kPowersOfTen512};
  for (int i = 0; i < 3; ++i) {
    if (index[i] == 0) continue;  // a factor of exactly 1 changes nothing
    const long double factor = table[i][index[i]];
    if (n > 0) {
      value = value * factor;
    } else {
      value = value / factor;
    }
  }
  return value;
}

Decimal18 estimateDecimal(long double value) {
  const Binary b = decompose(value);
  const long long log2 = b.exponent + 63 - std::countl_zero(b.significand);
  // floor(log10(value)), give or take one: corrected below.
  int k = static_cast<int>((log2 * 78913) >> 18);
  long double scaled = 0;
  // Scales until 10^17 <= scaled < 10^18. direction lets k move only one way, so the loop cannot
  // swing between two exponents; for 1234.5, k = 3 scales by 10^14 to 1.2345e17 and stops at once.
  for (int direction = 0;;) {
    scaled = scaleByPowerOfTen(value, 17 - k);
    if (scaled >= static_cast<long double>(kE18) && direction >= 0) {
      ++k;
      direction = 1;
    } else if (scaled < static_cast<long double>(kE17) && direction <= 0) {
      --k;
      direction = -1;
    } else {
      break;
    }
  }
  // Just above a power of ten the rounding of the scaling can leave both neighbouring
  // exponents out of range: keep the digits in range; the exponent may then be one off.
  if (scaled < static_cast<long double>(kE17)) return {kE17, k + 1};
  if (scaled >= static_cast<long double>(kE18)) return {kE18 - 1, k + 1};
  return {static_cast<std::uint64_t>(scaled), k + 1};
}

Decimal18 exactDecimal(long double value) {
  const Binary b = decompose(value);
  const Decimal18 estimate = estimateDecimal(value);
  int exponent = estimate.exponent;
  std::uint64_t guess = estimate.digits;
  for (;;) {
    // kSignificantDigits - exponent is the power of ten that puts 18 digits before the point: 14
    // for 1234.5.
    const ScaledFloor scaled = scaledFloor(b, kSignificantDigits - exponent, guess);
    if (scaled.floor >= kE18) {
      ++exponent;
      guess = scaled.floor / 10;
    } else if (scaled.floor < kE17) {
      --exponent;
      guess = scaled.floor * 10;
    } else {
      std::uint64_t digits = scaled.floor;
      // A fraction above one half rounds up; exactly one half rounds up only an odd last digit.
      if (scaled.half > 0 || (scaled.half == 0 && (digits & 1) != 0)) ++digits;
      // Rounding 10^18 - 1 up gives 10^18, which becomes 10^17 with one more digit before the
      // point.
      if (digits == kE18) return {kE17, exponent + 1};
      return {digits, exponent};
    }
  }
}

}  // namespace number_text
