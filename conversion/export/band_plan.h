#ifndef PELKONV_CONVERSION_EXPORT_BAND_PLAN_H_
#define PELKONV_CONVERSION_EXPORT_BAND_PLAN_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelkonv {

// A frequency in units of 0.1 Hz (1e-7 MHz): exact for every frequency of up
// to seven decimals of MHz, which is all eight columns can hold.
using TFrequency = std::int64_t;

// Reads a frequency written in MHz: digits with at most one ".", at least one
// digit ("14.195", "144", ".5", "14."); spaces anywhere are ignored. Gives
// nothing for any other text, and for digits finer than 0.1 Hz that are not
// zeros (more than eight columns would be needed to write them). Independent
// of the locale.
std::optional<TFrequency> ParseMhz(std::string_view text);

struct TBand {
  std::string_view Name;  // the ADIF band name: "20m", "70cm", ...
  TFrequency Lower;       // edges, both included
  TFrequency Upper;
};

// The ADIF band containing the frequency, or nullptr.
const TBand* BandOfFrequency(TFrequency frequency);

// A band's place in the plan, from 1; 0 for none.
std::uint32_t BandNumber(const TBand* band);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_EXPORT_BAND_PLAN_H_
