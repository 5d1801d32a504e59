/*
 * A small recursive-descent reader for the subset of XML expected in ADX output, which checks the
 * form and collects the records in one pass. Read runs the declaration, the comments around the
 * root and the root element in order; Element calls itself for children and uses Text, Comment and
 * Name for the rest. These share the position at_ and the first error, and a false return from one
 * ends the whole reading. Records are handed over only when the input was read to its end.
 */
#include "tests/support/adx_check.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace {

class TXmlReader {
 public:
  explicit TXmlReader(std::string_view xml) : xml_(xml) {}

  TAdxCheck Read() {
    TAdxCheck check;
    if (!Declaration() || !Misc() || !Element(0) || !Misc() ||
        at_ != xml_.size()) {
      // Each part that returns false has set error_, so an empty one means that all of them passed
      // and input was left over.
      if (error_.empty()) error_ = "text after the root element";
      check.Error = error_ + " at byte " + std::to_string(at_);
      return check;
    }
    check.Ok = true;
    check.Records = std::move(records_);
    return check;
  }

 private:
  // Returns false so that callers can fail in one statement. The first message is kept.
  bool Fail(std::string what) {
    if (error_.empty()) error_ = std::move(what);
    return false;
  }

  bool Declaration() {
    const std::string_view start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (xml_.substr(0, start.size()) != start) return Fail("no declaration");
    at_ = start.size();
    return true;
  }

  void Space() {
    while (at_ < xml_.size() && (xml_[at_] == ' ' || xml_[at_] == '\t' ||
                                 xml_[at_] == '\r' || xml_[at_] == '\n')) {
      ++at_;
    }
  }

  bool Comment() {
    // The search starts behind the four characters of "<!--", so that in "<!-->" the opening
    // dashes are not taken for the closing ones.
    const std::size_t end = xml_.find("-->", at_ + 4);
    if (end == std::string_view::npos) return Fail("unended comment");
    const std::string_view text = xml_.substr(at_ + 4, end - at_ - 4);
    // The second test catches "--->": the text then ends in a dash that forms "--" with the end
    // mark.
    if (text.find("--") != std::string_view::npos || text.ends_with("-")) {
      return Fail("\"--\" in a comment");
    }
    if (!Characters(text)) return false;
    at_ = end + 3;
    return true;
  }

  bool Misc() {
    for (Space(); xml_.substr(at_, 4) == "<!--"; Space()) {
      if (!Comment()) return false;
    }
    return true;
  }

  // Whether text is valid UTF-8 of characters that XML 1.0 allows.
  bool Characters(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
      const auto b = static_cast<unsigned char>(text[i]);
      std::uint32_t c = 0;
      std::size_t n = 0;
      if (b < 0x80) {
        c = b, n = 1;
      } else if ((b & 0xE0) == 0xC0) {
        c = b & 0x1F, n = 2;
      } else if ((b & 0xF0) == 0xE0) {
        c = b & 0x0F, n = 3;
      } else if ((b & 0xF8) == 0xF0) {
        c = b & 0x07, n = 4;
      } else {
        return Fail("a byte that starts no UTF-8 character");
      }
      if (i + n > text.size()) return Fail("a cut UTF-8 character");
      for (std::size_t k = 1; k < n; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) return Fail("a broken UTF-8 character");
        c = c << 6 | (next & 0x3F);
      }
      // Smallest character that needs n bytes, indexed by n. C3 A9 gives 3 << 6 | 0x29 = 0xE9 and
      // passes; C0 AF gives 0x2F, below 0x80, and is refused as overlong.
      const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
      if (c < least[n]) return Fail("an overlong UTF-8 character");
      // Leaves out the other control characters, the surrogates D800 to DFFF, FFFE and FFFF, and
      // values above 10FFFF that four bytes can spell.
      const bool allowed = c == 0x9 || c == 0xA || c == 0xD ||
                           (c >= 0x20 && c <= 0xD7FF) ||
                           (c >= 0xE000 && c <= 0xFFFD) ||
                           (c >= 0x10000 && c <= 0x10FFFF);
      if (!allowed) return Fail("a character XML does not allow");
      i += n;
    }
    return true;
  }

  // Character data up to the next "<", with its references undone.
  bool Text(std::string& out) {
    const std::size_t end = std::min(xml_.find('<', at_), xml_.size());
    const std::string_view text = xml_.substr(at_, end - at_);
    if (!Characters(text)) return false;
    if (text.find("]]>") != std::string_view::npos) return Fail("\"]]>\"");
    // Goes through the text once and never rescans what it wrote: "&amp;lt;" yields "&lt;", not
    // "<". Only the five predefined names are known, so a numeric reference such as "&#10;" fails.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '&') {
        out += text[i];
        continue;
      }
      const std::size_t semicolon = text.find(';', i);
      if (semicolon == std::string_view::npos) return Fail("a bare \"&\"");
      const std::string_view name = text.substr(i + 1, semicolon - i - 1);
      if (name == "amp") out += '&';
      else if (name == "lt") out += '<';
      else if (name == "gt") out += '>';
      else if (name == "quot") out += '"';
      else if (name == "apos") out += '\'';
      else return Fail("an unknown reference &" + std::string(name) + ";");
      i = semicolon;
    }
    // Moved only on success, so an error is reported at the start of the text run, not at the bad
    // character.
    at_ = end;
    return true;
  }

  bool Name(std::string& name) {
    const std::size_t begin = at_;
    while (at_ < xml_.size() &&
           (std::isalnum(static_cast<unsigned char>(xml_[at_])) ||
            xml_[at_] == '_' || xml_[at_] == '-' || xml_[at_] == '.')) {
      ++at_;
    }
    if (at_ == begin || std::isdigit(static_cast<unsigned char>(xml_[begin]))) {
      return Fail("no name");
    }
    name = std::string(xml_.substr(begin, at_ - begin));
    return true;
  }

  // An element and what it holds; depth 0 is the root. The fields of a
  // RECORD at depth 2 under RECORDS go into records_.
  bool Element(int depth) {
    std::string name;
    if (xml_.substr(at_, 1) != "<") return Fail("no element");
    ++at_;
    if (!Name(name)) return false;
    // Name stops at a space or "/", so an attribute and the short form "<A/>" both end here.
    if (xml_.substr(at_, 1) != ">") return Fail("attributes or no \">\"");
    ++at_;
    if (depth == 0 && name != "ADX") return Fail("the root is not ADX");
    path_.push_back(name);
    const bool record = path_.size() == 3 && path_[1] == "RECORDS" &&
                        name == "RECORD";
    // Added before the children are read, as each of them stores its text in records_.back().
    if (record) records_.emplace_back();
    std::string text;
    while (true) {
      if (!Text(text)) return false;
      // Text stops at "<" or at the end of the input, so reaching the end here means that the end
      // tag is missing.
      if (at_ == xml_.size()) return Fail("unended element " + name);
      if (xml_.substr(at_, 4) == "<!--") {
        if (!Comment()) return false;
      } else if (xml_.substr(at_, 2) == "</") {
        at_ += 2;
        std::string end;
        if (!Name(end)) return false;
        if (end != name) return Fail("</" + end + "> ends <" + name + ">");
        if (xml_.substr(at_, 1) != ">") return Fail("no \">\"");
        ++at_;
        break;
      } else {
        if (!Element(depth + 1)) return false;
      }
    }
    // With its own name gone, path_ describes the parent. For ADX, RECORDS, RECORD, CALL it is
    // back to three names, and CALL is stored as "call"; elements nested deeper are checked but
    // not stored. A name given twice in a record keeps the later text.
    path_.pop_back();
    if (path_.size() == 3 && path_[1] == "RECORDS" && path_[2] == "RECORD") {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      });
      records_.back()[lower] = text;
    }
    return true;
  }

  std::string_view xml_;
  // Must not pass xml_.size(), since substr throws beyond it; each step forward is therefore taken
  // only over characters already seen.
  std::size_t at_ = 0;
  std::string error_;
  // Names of the elements now open, the root first.
  std::vector<std::string> path_;
  std::vector<TAdifFields> records_;
};

}  // namespace

TAdxCheck CheckAdx(std::string_view adx) { return TXmlReader(adx).Read(); }
