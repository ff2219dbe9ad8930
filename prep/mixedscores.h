// Scores of mixed-type data: how far apart two individuals are on one
// attribute, and two attributes on one individual, each by the types of the
// columns, raised to exponents the user chooses; and their sums, from which
// the eigen weighting starts.
#pragma once

#include <array>
#include <cstdint>

#include "prep/colmatrix.h"
#include "prep/infovec.h"

namespace mds {

// An exponent of this value or below has not been given.
constexpr double kNotGiven = -998.0;

struct Exponents {
  // Attribute pairs: both continuous or ordinal, both binary or categorical,
  // one of each.
  std::array<double, 3> alpha{-999.0, -999.0, -999.0};
  // Individual pairs on a continuous, on an ordinal column.
  std::array<double, 2> beta{};
};

// ALPHIN: the alpha exponents that the types present need, each asked at
// the first pair of its class and again at the next while it is not given.
void alphin(const TypeList& types, Exponents& e);
// BETAIN: the beta exponents of the continuous and ordinal columns present.
void betain(const TypeList& types, Exponents& e);

// POWCHK: r := b to the power p, for b not negative. False, with r = 1, where
// the power cannot be formed: b is zero and p is not positive, or b is
// 1e11 or more.
bool powchk(double& r, double b, double p);

// The scores of one information vector under its exponents; each returns
// false where a power cannot be formed.
class MixedScores {
 public:
  MixedScores(const InfoVector& iv, const Exponents& e) : iv_(iv), e_(e) {}
  // IVSCOR: individuals i and j on attribute k.
  bool ivscor(double& s, std::int32_t i, std::int32_t j, std::int32_t k) const;
  // ATTSCR: attributes ka and kb on individual i.
  bool attscr(double& s, std::int32_t ka, std::int32_t kb, std::int32_t i) const;
  const InfoVector& data() const { return iv_; }

 private:
  const InfoVector& iv_;
  const Exponents& e_;
};

// A, N by M: the scores of each individual against all others on each
// attribute; C, M by N: the scores of each attribute against all attributes
// on each individual.
struct ScoreMatrices {
  ScoreMatrices(std::int32_t rowCapacity, std::int32_t columnCapacity)
      : a(rowCapacity, columnCapacity), c(columnCapacity, rowCapacity) {}
  ColumnMatrix a;
  ColumnMatrix c;
};

// SCORES: both matrices. False after a power that cannot be formed, with
// the pair of individuals named on the screen and the echo file when it
// was theirs; the matrices are then incomplete.
bool scores(const MixedScores& s, ScoreMatrices& m);

}  // namespace mds
