/*
 * Turns the program's arguments into one TCommandLine and holds the usage, help and licence texts.
 * ParseCommandLine walks the arguments once from left to right: IsOption recognises an option that
 * takes a value, OptionValue then fetches that value and may move the loop's index, and whatever
 * is not an option is collected as an export path. Help, version and the first error end the walk
 * at once, while the other options add to the result and let it go on. Errors are returned as text
 * in the result, not printed here.
 */
#include "cli/command_line.h"

#include <array>
#include <optional>
#include <string_view>

#include "pelkonv/log_converter.h"

const char kUsage[] =
    "Użycie: pelkonv-cli [-c|--check] "
    "[-d|--date-order DD-MM-RR|MM-DD-RR|RR-MM-DD|auto]\n"
    "                   [-t|--target dx4win|adif] [-s|--station-callsign ZNAK]"
    "\n"
    "                   EKSPORT\n";

// Written by hand, not built from the parser's tables: a new option, target or default has to be
// entered here and in kUsage as well.
const char kHelp[] =
    "Konwertuje eksport logu Vardun (plik tekstowy o stałych kolumnach) do\n"
    "pliku ADIF dla importu w DX4WIN. Plik ADIF powstaje obok eksportu, pod\n"
    "nazwą eksportu z rozszerzeniem .adi; lista QSL managerów trafia do pliku\n"
    "qsl_manager.txt w tym samym folderze. Istniejące pliki o tych nazwach\n"
    "są zastępowane dopiero po udanej konwersji.\n"
    "\n"
    "Z --target adif powstają zamiast tego standardowe pliki ADIF 3.1.4 dla\n"
    "programów innych niż DX4WIN: EKSPORT.adi tylko ze znakami ASCII (litery\n"
    "bez znaków diakrytycznych) i EKSPORT.adx w XML (UTF-8) z polskimi\n"
    "literami w polach NAME_INTL, QTH_INTL i COMMENT_INTL; lista QSL\n"
    "managerów jak wyżej. Trafiają do nich tylko poprawne QSO (ze znakiem,\n"
    "datą, godziną, emisją oraz pasmem lub częstotliwością); pozostałe są\n"
    "pomijane i zgłaszane. Oba cele zapisują ten sam plik .adi, więc\n"
    "zastępują nawzajem swój plik.\n"
    "\n"
    "Każdy rekord jest przy tym sprawdzany: daty, które nie istnieją lub\n"
    "leżą w przyszłości, godziny spoza 0000-2359, częstotliwości spoza pasm,\n"
    "nieznane litery emisji i wysłania QSL, puste częstotliwości i emisje\n"
    "bez wartości do przejęcia z poprzedniego rekordu, błędne znaki\n"
    "i lokatory, powtórzone QSO (wśród 10 000 poprzednich rekordów) oraz\n"
    "wiersze z bajtami zerowymi. Problemy trafiają na standardowe wyjście\n"
    "błędów jako EKSPORT:WIERSZ: opis i mówią, co zapisano zamiast wartości\n"
    "z eksportu; po nich rada co do kolejności daty, gdy inna kolejność\n"
    "pasuje do wszystkich dat, i ich liczba według rodzaju. Eksport, w którym\n"
    "żaden wiersz nie zawiera QSO (daty i godziny), nie jest konwertowany.\n"
    "\n"
    "Opcje:\n"
    "  -c, --check                 tylko sprawdza eksport, niczego nie\n"
    "                              zapisuje; kod wyjścia 3, gdy są problemy\n"
    "  -d, --date-order KOLEJNOŚĆ  kolejność części daty w eksporcie:\n"
    "                              DD-MM-RR (domyślnie), MM-DD-RR, RR-MM-DD\n"
    "                              lub auto: jedyna kolejność, w której\n"
    "                              istnieją wszystkie daty (gdy nie ma\n"
    "                              takiej lub jest ich kilka, nic nie jest\n"
    "                              zapisywane, kod wyjścia 1)\n"
    "  -t, --target CEL            rodzaj pliku ADIF: dx4win (domyślnie) dla\n"
    "                              importu w DX4WIN lub adif (standardowy\n"
    "                              ADIF: .adi w ASCII i .adx w UTF-8)\n"
    "  -s, --station-callsign ZNAK znak stacji, zapisywany w każdym QSO\n"
    "                              celu adif jako STATION_CALLSIGN (litery,\n"
    "                              cyfry i /, najwyżej 20 znaków); cel\n"
    "                              dx4win go pomija\n"
    "  -h, --help                  pokazuje tę pomoc\n"
    "  -V, --version               pokazuje wersję programu\n"
    "\n"
    "Kod wyjścia: 0 po udanej konwersji (podsumowanie na standardowym "
    "wyjściu,\n"
    "także gdy rekordy mają problemy) lub sprawdzeniu bez problemów, 3 po\n"
    "sprawdzeniu z problemami,\n"
    "1 po błędzie (komunikat na standardowym wyjściu błędów), 2 przy błędnym\n"
    "wywołaniu. Także 1, gdy pliki zostały zapisane, ale podsumowania nie\n"
    "udało się wypisać (komunikat o tym na standardowym wyjściu błędów).\n";

const char kLicence[] =
    "Copyright (C) 2026 The Pelkonv developers\n"
    "Licencja GPLv3+: GNU GPL w wersji 3 lub późniejszej\n"
    "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
    "To jest wolne oprogramowanie: wolno je zmieniać i rozpowszechniać.\n"
    "Nie ma ŻADNEJ GWARANCJI w granicach dopuszczonych przez prawo.\n";

namespace {

struct TTargetName {
  std::string_view Name;
  pelkonv::TTarget Target;
};
// The parser accepts exactly these spellings, case included, so "ADIF" is an unknown target. The
// array is static, so a pointer to a row stays valid after the search loop.
constexpr std::array kTargetNames = {
    TTargetName{"dx4win", pelkonv::tgDX4WIN},
    TTargetName{"adif", pelkonv::tgADIF},
};

// The value of an option that takes one: "-x VALUE", "-xVALUE",
// "--long VALUE" or "--long=VALUE". Moves i past a separate value; nothing
// when that is missing.
std::optional<std::string_view> OptionValue(
    const std::vector<std::string>& args, std::size_t& i,
    std::string_view shortName, std::string_view longName) {
  // Precondition: IsOption has accepted args[i] for the same two names; the last return relies on
  // it and cuts off the short name unchecked.
  const std::string_view arg = args[i];
  if (arg == shortName || arg == longName) {
    // The next argument is taken as the value whatever it looks like: in "-d --check" the value is
    // "--check", which then fails as a date order.
    if (++i == args.size()) return std::nullopt;
    return std::string_view(args[i]);
  }
  if (arg.starts_with(longName) && arg.size() > longName.size() &&
      arg[longName.size()] == '=') {
    // For "--target=adif" the name has 8 characters, so the value starts at index 9: "adif".
    // "--target=" gives an empty value, which is not the same as a missing one.
    return arg.substr(longName.size() + 1);
  }
  // "-dauto" gives "auto". An equals sign is not skipped in the short form, so "-d=auto" gives
  // "=auto".
  return arg.substr(shortName.size());
}

// Whether arg is the option shortName/longName, with its value or without.
bool IsOption(std::string_view arg, std::string_view shortName,
              std::string_view longName) {
  // A long name with other text after it does not match: "--targets" ends up as an unknown option.
  // The size is compared before the character after the name is read.
  return arg == longName ||
         (arg.starts_with(longName) && arg.size() > longName.size() &&
          arg[longName.size()] == '=') ||
         (arg.starts_with(shortName) && !arg.starts_with("--"));
}

// Starts from a fresh result, so settings parsed before the error are dropped.
TCommandLine UsageError(std::string error) {
  TCommandLine result;
  result.Action = TCommandLine::caUsageError;
  result.Error = std::move(error);
  return result;
}

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine result;
  // Views into args, which outlives the call, so nothing is copied while collecting.
  std::vector<std::string_view> exports;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // A lone "-" and an empty argument count as export paths. The size test must come before
    // front(), which is undefined on an empty view.
    if (optionsEnded || arg.size() < 2 || arg.front() != '-') {
      exports.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      // Returns before the export is counted, so "--help" works without one. Arguments after it
      // are not looked at, but an error before it wins.
      result.Action = TCommandLine::caHelp;
      return result;
    } else if (arg == "-c" || arg == "--check") {
      result.Action = TCommandLine::caCheck;
    } else if (arg == "-V" || arg == "--version") {
      result.Action = TCommandLine::caVersion;
      return result;
    } else if (IsOption(arg, "-d", "--date-order")) {
      const auto value = OptionValue(args, i, "-d", "--date-order");
      if (!value) {
        return UsageError("brak kolejności daty po " + std::string(arg));
      }
      // Tested before the named orders, since it sets a flag and leaves Order as it was.
      if (*value == "auto") {
        result.AutoOrder = true;
        continue;
      }
      // Lets a later option win: "-d auto -d MM-DD-RR" ends with the named order and the flag off.
      result.AutoOrder = false;
      std::optional<pelkonv::TDateOrder> found;
      for (int order = 0; order < pelkonv::kDateOrders; ++order) {
        const auto named = static_cast<pelkonv::TDateOrder>(order);
        if (*value == pelkonv::DateOrderName(named)) found = named;
      }
      if (!found) {
        return UsageError("nieznana kolejność daty \"" + std::string(*value) +
                          "\"");
      }
      result.Order = *found;
    } else if (IsOption(arg, "-t", "--target")) {
      const auto value = OptionValue(args, i, "-t", "--target");
      if (!value) return UsageError("brak celu po " + std::string(arg));
      const TTargetName* found = nullptr;
      for (const TTargetName& row : kTargetNames) {
        if (row.Name == *value) found = &row;
      }
      if (found == nullptr) {
        return UsageError("nieznany cel \"" + std::string(*value) + "\"");
      }
      result.Target = found->Target;
    } else if (IsOption(arg, "-s", "--station-callsign")) {
      const auto value = OptionValue(args, i, "-s", "--station-callsign");
      if (!value) return UsageError("brak znaku stacji po " + std::string(arg));
      // Checked whatever the target, because "-t" may still follow; a bad call is thus an error
      // with dx4win too.
      if (!pelkonv::IsStationCall(*value)) {
        return UsageError("znak stacji \"" + std::string(*value) +
                          "\" nie jest znakiem wywoławczym");
      }
      result.StationCall = *value;
    } else {
      return UsageError("nieznana opcja " + std::string(arg));
    }
  }
  // Counted only after the walk, since options may stand on either side of the path: "log.txt -c"
  // and "-c log.txt" give the same result.
  if (exports.size() != 1) {
    return UsageError(exports.empty() ? "brak pliku eksportu"
                                      : "podano więcej niż jeden plik");
  }
  result.ExportPath = exports.front();
  return result;
}
