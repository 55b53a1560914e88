// The stock reader over a table of texts as people paste them and files
// as distributors export them; each row gives the whole of what is read,
// written as "code | line:milliohms ... | line:why'text' ...".
#include "design/stock.h"
#include "stockcheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes a whole stocklist as one line, so a single string comparison covers the code, the header,
// each value and each fault, in the order the reader listed them. Both bars are written even when
// nothing follows them: a list with code "empty", no header, no values and no faults comes out as
// "empty | |".
std::string described(const stocklist &l) {
  std::string s = stockcodename(l.code);
  // A header line of 0 means that no header was found, as lines count from 1. A separator of 0
  // means a header without one, as in the row where "Resistance" stands alone, and the sep part is
  // then left out. A tab is written as the raw character, so the expected text holds a tab too.
  if (l.header > 0)
    s += " header " + std::to_string(l.header) + " '" + l.name + "'" +
         (l.sep == 0 ? "" : " sep '" + std::string(1, l.sep) + "'");
  s += " |";
  for (const stockvalue &v : l.values)
    s += " " + std::to_string(v.line) + ":" + std::to_string(v.value);
  s += " |";
  // The quotes around the text keep an empty one visible: the row with a NUL byte expects
  // "3:nul''".
  for (const stockfault &f : l.faults)
    s += " " + std::to_string(f.line) + ":" + stockwhyname(f.why) + "'" +
         f.text + "'";
  return s;
}

// One row: the name that a failure shows, the input, and the line that described() must give for
// it. The expected line is a plain C string and so cannot hold a NUL itself.
struct stockcase {
  const char *name;
  // Built through T, which counts NULs and drops only the literal's terminator. "1k\n2k\r\n\0" is
  // 8 bytes this way; taken from a plain char pointer it would end after 7, and the NUL under test
  // would be lost.
  std::string_view text;
  const char *read;
};

// NUL bytes inside, so each text's length is its literal's.
#define T(s) std::string_view(s, sizeof(s) - 1)

const stockcase cases[] = {
    // The forms people write, each the same 4.7 kΩ.
    {"forms of one value",
     T("4k7\n4.7k\n4.7K\n4700\n4.7 k\xCE\xA9\n4.7 kOhm\n4,7k\n4K7\n"
       "4.7kohms\n4700\xE2\x84\xA6\n4.7\xC2\xA0k\n4.7 k \xCE\xA9\n"
       "0.0047M\n4.7 megohm"),
     "read | 1:4700000 14:4700000000 | 2:twice'4.7k' 3:twice'4.7K' "
     "4:twice'4700' 5:twice'4.7 k\xCE\xA9' 6:twice'4.7 kOhm' 7:twice'4,7k' "
     "8:twice'4K7' 9:twice'4.7kohms' 10:twice'4700\xE2\x84\xA6' "
     "11:twice'4.7\xC2\xA0k' 12:twice'4.7 k \xCE\xA9' 13:twice'0.0047M'"},
    {"letter in place of the point",
     T("1M 2M2 100R 4R7 R47 1.5 M\xCE\xA9 10 k 1meg 1 MEG 2k 10.5k .5k 1."),
     "read | 1:1000000000 1:2200000000 1:100000 1:4700 1:1500000000 "
     "1:10000000 1:2000000 1:10500000 1:500000 1:1000 | "
     "1:low'R47' 1:twice'1meg' 1:twice'1 MEG'"},
    {"separators and line ends", T("1k,2k;3k 4k\t5k\r\n6k\r7k\n\n , ;\n8k"),
     "read | 1:1000000 1:2000000 1:3000000 1:4000000 1:5000000 2:6000000 "
     "3:7000000 6:8000000 |"},
    {"the range's ends and past them",
     T("1 10M 0.999 10.000001M 1G 0 1m 1000m 1001m 1000.5m 22M"),
     "read | 1:1000 1:10000000000 1:1001 | 1:low'0.999' 1:high'10.000001M' "
     "1:high'1G' 1:low'0' 1:low'1m' 1:twice'1000m' 1:inexact'1000.5m' "
     "1:high'22M'"},
    {"exact to the milliohm, and finer",
     T("1.001 1.0005 4.7000000000000000000001k 1.0000000000000000000000k "
       "00000000000000000000000001k 100000000000000000000000000000"),
     "read | 1:1001 1:1000000 | 1:inexact'1.0005' "
     "1:inexact'4.7000000000000000000001k' "
     "1:twice'00000000000000000000000001k' "
     "1:high'100000000000000000000000000000'"},
    {"what is not a value, the rest kept",
     T("1k foo 2k2\n4.7k7 k \xCE\xA9 R -1k 1e3\n4k7\xCE\xA9 100R\xCE\xA9 4 k7 "
       "1kk 1k k k47"),
     "read | 1:1000000 1:2200000 3:4700000 3:4000 | 1:unread'foo' "
     "2:unread'4.7k7' 2:unread'k' 2:unread'\xCE\xA9' 2:unread'R' "
     "2:unread'-1k' 2:unread'1e3' 3:unread'100R\xCE\xA9' 3:unread'k7' "
     "3:unread'1kk' 3:twice'1k' 3:unread'k' 3:unread'k47'"},
    // The decimal comma against the comma that separates.
    {"decimal comma before a multiplier or unit",
     T("4,7k\n4,7 k\xCE\xA9\n1,5\xCE\xA9\n2,2k,3,3k\n1k,4,7k\n10,5 k"),
     "read | 1:4700000 3:1500 4:2200000 4:3300000 5:1000000 6:10500000 | "
     "2:twice'4,7 k\xCE\xA9' 5:twice'4,7k'"},
    {"comma between numbers separates",
     T("100,220,1k\n1,5\n1,2,3k\n4700,2k2\n4700,2.2k"),
     "read | 1:100000 1:220000 1:1000000 2:1000 2:5000 3:2000 3:3000000 "
     "4:4700000 4:2200000 | 3:twice'1' 5:twice'4700' 5:twice'2.2k'"},
    {"a decimal comma needs the digits before it alone",
     T("4k7,2k\n1.5,2k\nx4,7k"),
     "read | 1:4700000 1:2000000 2:1500 3:7000000 | 2:twice'2k' "
     "3:unread'x4'"},
    {"one comma with a blank after it separates", T("220,1k\n220, 1k"),
     "read | 1:220100000 2:220000 2:1000000 |"},
    {"commas at the ends, doubled, or before what is no suffix",
     T("4,,7k\n,4,7k,\n4,7kk"),
     "read | 1:4000 1:7000000 2:4700000 | 3:twice'4' 3:unread'7kk'"},
    {"quoted values, read as a table's cells",
     T("\"4,7\", \"1,5 k\", \" 100 \"\"2k2\",\"\";\"x\"\n"
       "\"1,000\" \"4,7\" k x\"1k\" \"1k"),
     "read | 1:4700 1:1500000 1:100000 1:2200000 | 1:unread'x' "
     "2:comma'1,000' 2:twice'4,7' 2:unread'k' 2:unread'x\"1k\"' "
     "2:unread'\"1k'"},
    {"a thousand or one", T("1,000 \xCE\xA9\n4,700R\n1,000k\n1,000"),
     "read | 3:1000000 4:1000 | 1:comma'1,000 \xCE\xA9' 2:comma'4,700R' "
     "4:low'000'"},
    // Tables.
    {"semicolons, a byte-order mark, CRLF, decimal commas",
     T("\xEF\xBB\xBF\"Part\";\"Resistance (Ohms)\";\"Qty\"\r\n"
       "R1;4,7k;10\r\nR2;\"1,5 k\xCE\xA9\";3\r\nR3;4,7;1\r\nR4;;5\r\n;;\r\n"
       "R5;1,000;1\r\nR6;abc;2\r\nR7\r\n"),
     "read header 1 'Resistance (Ohms)' sep ';' | 2:4700000 3:1500000 "
     "4:4700 | 5:nocell'R4;;5' 7:comma'1,000' 8:unread'abc' 9:nocell'R7'"},
    {"commas, quotes holding separators, quotes and line ends",
     T("Mfr,Description,Resistance,Value\n"
       "A,\"x, \"\"y\"\"\",10 kOhms,9\n"
       "\"B\",\"two\nlines\",\"4,7 kOhm\",9\n"
       "C,\"three\r\n\r\nlines\",\" 100 \",9\n"
       "D,,22M,9\n"),
     "read header 1 'Resistance' sep ',' | 2:10000000 3:4700000 5:100000 "
     "| 8:high'22M'"},
    {"a quote that never closes names its row alone",
     T("Value,Mfr\n1k,\"open\n2k,B\n3k,C"),
     "read header 1 'Value' sep ',' | 3:2000000 4:3000000 | "
     "2:quote'1k,\"open'"},
    {"tabs, as pasted from a sheet",
     T("Part\tQty\tvalue [\xCE\xA9]\nR1\t2\t4k7\nR2\t\t 2,2k \n\t\t\"1k\"\n"),
     "read header 1 'value [\xCE\xA9]' sep '\t' | 2:4700000 3:2200000 "
     "4:1000000 |"},
    {"the separator that finds the column, not the one most used",
     T("Qty;Part;Note,Value\n1;R1;n,4k7\n"),
     "read header 1 'Value' sep ',' | 2:4700000 |"},
    {"Resistance over Value, wherever it stands", T("Value;Resistance\n1;2k\n"),
     "read header 1 'Resistance' sep ';' | 2:2000000 |"},
    {"a header after blank lines", T("\n  \nValue,Qty\n1k,1\n"),
     "read header 3 'Value' sep ',' | 4:1000000 |"},
    {"a header of one cell, then a list", T("Resistance\n1k 2k2, 4,7k\n"),
     "read header 1 'Resistance' | 2:1000000 2:2200000 2:4700000 |"},
    {"not a header: more than a unit after the name",
     T("Value 1k\nResistances,1k\n"),
     "read | 1:1000000 | 1:unread'Value' 2:unread'Resistances' "
     "2:twice'1k'"},
    // Bad input as a whole.
    {"empty", T(""), "empty | |"},
    {"blank", T(" \r\n\t, ;\n\xEF\xBB\xBF"),
     "novalue | | 3:unread'\xEF\xBB\xBF'"},
    {"a byte-order mark alone", T("\xEF\xBB\xBF"), "empty | |"},
    {"a header alone", T("Part,Value\r\n"),
     "empty header 1 'Value' sep ',' | |"},
    {"no readable value", T("foo\nbar 0\n"),
     "novalue | | 1:unread'foo' 2:unread'bar' 2:low'0'"},
    {"a NUL byte", T("1k\n2k\r\n\0"), "nottext | | 3:nul''"},
    {"cut short", T("1k\n\n2k\xC3"), "nottext | | 3:utf8''"},
    {"overlong", T("\xC0\xAF"), "nottext | | 1:utf8''"},
    {"a surrogate", T("1k\r\xED\xA0\x80"), "nottext | | 2:utf8''"},
    {"past U+10FFFF", T("\xF4\x90\x80\x80"), "nottext | | 1:utf8''"},
    {"a lone continuation", T("\x80"), "nottext | | 1:utf8''"},
    {"the largest code point is text", T("\xF4\x8F\xBF\xBF 1k"),
     "read | 1:1000000 | 1:unread'\xF4\x8F\xBF\xBF'"},
};

TEST(Stock, ReadsAsWritten) {
  for (const stockcase &c : cases) {
    // The trace lasts for one turn of the loop and names the row in each failure. The checks are
    // EXPECTs, so a failing row does not keep the later ones from running.
    SCOPED_TRACE(c.name);
    const stocklist l = readstock(c.text);
    EXPECT_EQ(described(l), c.read);
    // The fuzz target's properties hold on every case.
    const char *failed = stockcheck::checkraw(c.text, l);
    // A null result means that every property held, otherwise it is the text of the one that
    // failed. The message is streamed only when the comparison fails, so a null pointer is not
    // printed.
    EXPECT_EQ(failed, nullptr) << failed;
  }
}

// Readers that lose or misplace what they read, which the checks must
// report.
stocklist losesone(std::string_view s) {
  // Drops the last value, or the last fault where there are no values, and leaves the code and
  // header as read. With neither, the list comes back unchanged, so callers must pass over such
  // texts.
  stocklist l = readstock(s);
  if (!l.values.empty())
    l.values.pop_back();
  else if (!l.faults.empty())
    l.faults.pop_back();
  return l;
}
stocklist misplaces(std::string_view s) {
  stocklist l = readstock(s);
  // Moves the values only. A list that has faults but no values comes back unchanged.
  for (stockvalue &v : l.values)
    ++v.line;
  return l;
}
stocklist misreads(std::string_view s) {
  stocklist l = readstock(s);
  // Shifts each value by the smallest step, one milliohm: 4661000 becomes 4660999. A value at
  // MOHM_LEAST turns into MOHM_MOST instead, since one less would fall below the least.
  for (stockvalue &v : l.values)
    v.value = v.value == MOHM_LEAST ? MOHM_MOST : v.value - 1;
  return l;
}

// Tests the checks themselves: given the original text and a spoilt list, they must return a
// message and not null. Without this, a check that passed everything would go unnoticed in
// ReadsAsWritten.
TEST(Stock, ChecksReportAReaderThatLosesMisplacesOrMisreads) {
  for (const stockcase &c : cases) {
    SCOPED_TRACE(c.name);
    const stocklist l = readstock(c.text);
    // Rows such as "empty" and "a header alone" have nothing to lose, so losesone would return a
    // correct list there and the expectation would fail.
    if (!l.values.empty() || !l.faults.empty()) {
      EXPECT_NE(stockcheck::checkraw(c.text, losesone(c.text)), nullptr);
    }
    // A narrower condition than the one above, because misplaces changes nothing in a list of
    // faults alone.
    if (!l.values.empty()) {
      EXPECT_NE(stockcheck::checkraw(c.text, misplaces(c.text)), nullptr);
    }
  }
  // A list of one value, "04.661k".
  const std::string_view seed = T("\x00\x00\x00\x12\x34\x03\x01\x01");
  // The seed starts with NUL bytes, so its length has to travel with the pointer: all 8 bytes
  // count.
  const auto *bytes = reinterpret_cast<const unsigned char *>(seed.data());
  // The program's own reader has to pass on this seed first. Only then does a message in the loop
  // below come from what the spoilt reader changed.
  EXPECT_EQ(stockcheck::checkrecipe(bytes, seed.size()), nullptr);
  // misreads is tried only here, on a seed that yields a value, so each of the three readers has
  // something to spoil.
  for (stocklist (*read)(std::string_view) : {losesone, misplaces, misreads})
    EXPECT_NE(stockcheck::checkrecipe(bytes, seed.size(), read), nullptr);
}

// The names the page turns into words, one for each code.
TEST(Stock, EveryCodeHasAName) {
  // Goes by the counts, so a code or reason added below them without a name gives "" and fails
  // here.
  for (int c = 0; c < STOCK_CODES; ++c)
    EXPECT_STRNE(stockcodename(c), "") << c;
  for (int w = 0; w < STOCKWHY_COUNT; ++w)
    EXPECT_STRNE(stockwhyname(w), "") << w;
  // Just outside the range, one past the last code and one before the first reason, the name is an
  // empty string and not a null pointer.
  EXPECT_STREQ(stockcodename(STOCK_CODES), "");
  EXPECT_STREQ(stockwhyname(-1), "");
}

} // namespace
