#include "board-arrangements.h"

#include <algorithm>
#include <array>

namespace {

using Order = std::array<int32_t, kLastRows>;  // Row i's column.
using Orders = std::array<Order, kArrangements>;

/// Each arrangement's columns, in the order that the sets' bits take.
constexpr Orders MakeOrders() {
  Orders orders{};
  Order order{};
  for (int32_t i = 0; i < kLastRows; ++i) order[i] = i;
  for (Order& each : orders) {
    each = order;
    std::next_permutation(order.begin(), order.end());
  }
  return orders;
}

constexpr void Add(Arrangements& set, int32_t a) {
  set.words[a / 64] |= uint64_t{1} << (a % 64);
}

/// Sets `sets.in_rows`.
constexpr void SetInRows(const Orders& orders, ArrangementSets& sets) {
  for (int32_t a = 0; a < kArrangements; ++a)
    for (int32_t i = 0; i < kLastRows; ++i)
      for (int32_t m = 0; m < 1 << kLastRows; ++m)
        if ((m >> i & 1) != 0) Add(sets.in_rows[orders[a][i]][m], a);
}

/// meet[p][q][d]: the arrangements that put columns p < q d rows apart,
/// which share a diagonal where the columns are d apart too.
struct Meetings {
  Arrangements meet[kLastRows][kLastRows][kLastRows];
};

constexpr Meetings MakeMeetings(const Orders& orders) {
  Meetings meetings{};
  for (int32_t a = 0; a < kArrangements; ++a)
    for (int32_t i = 0; i < kLastRows; ++i)
      for (int32_t j = i + 1; j < kLastRows; ++j) {
        const int32_t p = std::min(orders[a][i], orders[a][j]);
        const int32_t q = std::max(orders[a][i], orders[a][j]);
        Add(meetings.meet[p][q][j - i], a);
      }
  return meetings;
}

/// The arrangements whose pieces share no diagonal where the columns
/// stand at `places`.
constexpr Arrangements Apart(const Meetings& meetings, const Order& places) {
  Arrangements apart{{~uint64_t{0}, (uint64_t{1} << (kArrangements - 64)) - 1}};
  for (int32_t p = 0; p < kLastRows; ++p)
    for (int32_t q = p + 1; q < kLastRows; ++q) {
      const int32_t d = places[q] - places[p];
      if (d >= kLastRows) continue;
      for (int32_t w = 0; w < 2; ++w)
        apart.words[w] &= ~meetings.meet[p][q][d].words[w];
    }
  return apart;
}

/// Sets `sets.apart`.
constexpr void SetApart(const Orders& orders, ArrangementSets& sets) {
  const Meetings meetings = MakeMeetings(orders);
  for (int32_t g = 0; g < kSpacings; ++g) {
    Order places{};  // At gaps of g's digits plus one, base kLastRows.
    for (int32_t j = 0, rest = g; j + 1 < kLastRows; ++j, rest /= kLastRows)
      places[j + 1] = places[j] + rest % kLastRows + 1;
    sets.apart[g] = Apart(meetings, places);
  }
}

constexpr ArrangementSets MakeSets() {
  const Orders orders = MakeOrders();
  ArrangementSets sets{};
  SetInRows(orders, sets);
  SetApart(orders, sets);
  for (int32_t m = 0; m < 1 << kLastRows; ++m)
    for (int32_t i = 0; i < kLastRows; ++i)
      if ((m >> i & 1) != 0)
        sets.reversed[m] |= static_cast<uint8_t>(1 << (kLastRows - 1 - i));
  return sets;
}

}  // namespace

constexpr ArrangementSets kArrangementSets = MakeSets();
