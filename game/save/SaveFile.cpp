// Writing and reading the 32 lines of a save. Only the number rules of game/Numbers are
// shared with the game; everything else here is plain byte work, so the fuzz target can
// build this file alone against QtCore.
#include "game/save/SaveFile.h"

#include "game/Numbers.h"

#include <charconv>
#include <limits>
#include <vector>

namespace clickmonger {

namespace {

// The header, the line of progress, one line a stat.
constexpr int LineCount = 2 + Stats::Count;

// With the QChar overload, IsQuotableText checks the file's raw bytes and the game's own text with
// one template. Going through unsigned char makes a byte such as 0x80 read as 128, which is above
// 0x7e and refused, instead of as a negative number.
unsigned CodeOf(char c)
{
    return static_cast<unsigned char>(c);
}

// This is a UTF-16 code unit, so any character outside printable ASCII, each half of a surrogate
// pair included, fails the range test.
unsigned CodeOf(QChar c)
{
    return c.unicode();
}

// What stands between double quotes, in the file or in the game about to be saved: printable
// ASCII without a quote, so the text reads back exactly and the file stays plain 8-bit text.
template <class Text> bool IsQuotableText(const Text& text)
{
    if (text.size() > MaxSavedTextLength) return false;
    for (const auto c : text)
        if (CodeOf(c) < 0x20 || CodeOf(c) > 0x7e || CodeOf(c) == '"') return false;
    return true;
}

// A stat text must also pass ReadNumber, the rule the reader applies to each stat line. This lets
// the writer refuse in advance any stat the reader would reject.
bool IsStatText(const QString& text)
{
    return IsQuotableText(text) && ReadNumber(text).has_value();
}

void AppendQuoted(QByteArray& out, const QString& text)
{
    out += '"';
    // Only text that has passed IsQuotableText reaches here, so the Latin-1 bytes are the text's
    // ASCII exactly.
    out += text.toLatin1();
    out += '"';
}

// The text is a view into the file's bytes and lives only as long as they do. The quoted flag
// tells a string apart from a bare integer or boolean.
struct Field {
    bool quoted = false;
    QByteArrayView text;
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArrayView TrimBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

// One line into its comma-separated fields. A quoted field runs to the next double quote,
// commas included; only blanks may stand between it and the next comma.
std::optional<std::vector<Field>> SplitFields(QByteArrayView line, QString& why)
{
    std::vector<Field> fields;
    qsizetype pos = 0;
    const qsizetype end = line.size();
    for (;;) {
        while (pos < end && IsBlank(line[pos]))
            ++pos;
        Field field;
        // There is no escape for a quote inside a string, which is why IsQuotableText refuses
        // double quotes.
        if (pos < end && line[pos] == '"') {
            const qsizetype close = line.indexOf('"', pos + 1);
            if (close < 0) {
                why = QStringLiteral("a string without its closing quote");
                return std::nullopt;
            }
            field.quoted = true;
            field.text = line.sliced(pos + 1, close - pos - 1);
            pos = close + 1;
            while (pos < end && IsBlank(line[pos]))
                ++pos;
        } else {
            // An unquoted field runs to the next comma or to the line's end, with blanks trimmed,
            // so " 12 ,x" gives "12".
            qsizetype comma = line.indexOf(',', pos);
            if (comma < 0) comma = end;
            field.text = TrimBlanks(line.sliced(pos, comma - pos));
            if (field.text.contains('"')) {
                why = QStringLiteral("a stray double quote");
                return std::nullopt;
            }
            pos = comma;
        }
        fields.push_back(field);
        // A trailing comma loops once more and yields an empty unquoted field. For example, "1,"
        // gives the fields "1" and "", and an empty line gives one empty field; the field count
        // check then catches these.
        if (pos == end) return fields;
        // This is reachable only after a quoted field, because the unquoted branch always stops at
        // a comma or the end. For example, "\"a\" b" is refused here.
        if (line[pos] != ',') {
            why = QStringLiteral("text after a closing quote");
            return std::nullopt;
        }
        ++pos;
    }
}

std::optional<QString> ReadString(const Field& field, QString& why)
{
    if (!field.quoted) {
        why = QStringLiteral("a string without double quotes");
        return std::nullopt;
    }
    if (!IsQuotableText(field.text)) {
        why = QStringLiteral("a string that is too long or holds other than printable ASCII");
        return std::nullopt;
    }
    return QString::fromLatin1(field.text);
}

// Plain decimal with an optional minus sign, in the width of the field it goes to.
template <class Int> std::optional<Int> ReadInteger(const Field& field, QString& why)
{
    QByteArrayView digits = field.text;
    // The minus sign is skipped only for the digit check; from_chars parses the whole field, sign
    // included. A lone "-" leaves no digits and is refused, and so is "+5".
    if (!field.quoted && digits.startsWith('-')) digits = digits.sliced(1);
    bool plain = !field.quoted && !digits.isEmpty();
    for (char c : digits)
        plain = plain && c >= '0' && c <= '9';
    if (!plain) {
        why = QStringLiteral("an integer field that is not a plain decimal number");
        return std::nullopt;
    }
    // The value is parsed in 64 bits and then checked against Int, so "40000" for an int16_t field
    // is refused rather than wrapped. Over 19 digits, from_chars itself reports out of range.
    int64_t value = 0;
    const char* first = field.text.data();
    const char* last = first + field.text.size();
    const auto [stop, error] = std::from_chars(first, last, value);
    if (error != std::errc() || stop != last || value < std::numeric_limits<Int>::min() ||
        value > std::numeric_limits<Int>::max()) {
        why = QStringLiteral("an integer outside its field's range");
        return std::nullopt;
    }
    return static_cast<Int>(value);
}

std::optional<bool> ReadBoolean(const Field& field, QString& why)
{
    // The match is exact: "#true#" or a quoted "#TRUE#" is refused.
    if (!field.quoted && field.text == "#TRUE#") return true;
    if (!field.quoted && field.text == "#FALSE#") return false;
    why = QStringLiteral("a boolean other than #TRUE# or #FALSE#");
    return std::nullopt;
}

// The file's lines without their line ends; CR LF and LF both end a line.
std::vector<QByteArrayView> SplitLines(QByteArrayView bytes)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // "a\r\nb\n" gives "a" and "b", with no empty third line. "a\n\n" gives "a" and "". A CR
        // on a line that no LF ends stays in that line.
        qsizetype lf = bytes.indexOf('\n', start);
        const bool ended = lf >= 0;
        if (!ended) lf = bytes.size();
        QByteArrayView line = bytes.sliced(start, lf - start);
        if (ended && line.endsWith('\r')) line.chop(1);
        lines.push_back(line);
        start = lf + 1;
    }
    return lines;
}

} // namespace

std::optional<QByteArray> SaveFileBytes(const SaveData& data)
{
    // Every text is checked before any byte is built, so a refusal never yields a partial file.
    if (!IsQuotableText(data.difficulty)) return std::nullopt;
    for (const QString& text : data.statTexts)
        if (!IsStatText(text)) return std::nullopt;

    QByteArray out;
    out.reserve(1024);
    out += '"';
    out += SaveFileHeader;
    out += "\"\r\n";
    // QByteArray::number writes plain decimal with a leading minus, which is exactly what
    // ReadInteger accepts.
    out += QByteArray::number(data.clickCount) + ',' + QByteArray::number(data.clicksToLevel) +
           ',' + QByteArray::number(data.level) + ',';
    AppendQuoted(out, data.difficulty);
    out += ',' + QByteArray::number(data.eventIndex) + ',' +
           (data.randomEventOrder ? "#TRUE#" : "#FALSE#") + "\r\n";
    for (const QString& text : data.statTexts) {
        AppendQuoted(out, text);
        out += "\r\n";
    }
    return out;
}

std::variant<SaveData, SaveFileProblem> ReadSaveFile(const QByteArray& bytes)
{
    // ReadBounded reads at most one byte more than the limit, so an oversized file arrives here
    // still over it.
    if (bytes.size() > MaxSaveFileBytes)
        return SaveFileProblem{0, QStringLiteral("larger than any save")};

    std::vector<QByteArrayView> lines = SplitLines(bytes);
    // The writer's CR LF after the last line yields exactly LineCount lines. One further
    // blank-only line is dropped. With two extra lines, the first extra line is named as text
    // after the last line.
    if (lines.size() == LineCount + 1 && TrimBlanks(lines.back()).isEmpty()) lines.pop_back();
    // A file of five lines names line six as where it ends.
    if (lines.size() < LineCount)
        return SaveFileProblem{int(lines.size()) + 1,
                               QStringLiteral("the file ends before this line")};
    if (lines.size() > LineCount)
        return SaveFileProblem{LineCount + 1, QStringLiteral("text after the last line")};

    SaveData data;
    QString why;
    // Each line is split and every field read in the writer's order; the first failure
    // names its line.
    const auto fieldsOf = [&](int lineNumber, size_t count) -> std::optional<std::vector<Field>> {
        auto fields = SplitFields(lines[lineNumber - 1], why);
        // When SplitFields itself failed, its reason in why stays; only a wrong count overwrites
        // it.
        if (fields && fields->size() != count) {
            why = QStringLiteral("%1 fields where %2 belong").arg(fields->size()).arg(count);
            return std::nullopt;
        }
        return fields;
    };
    // The lambda captures why by reference, so it reports what the last failing reader wrote.
    const auto problem = [&](int lineNumber) { return SaveFileProblem{lineNumber, why}; };

    const auto header = fieldsOf(1, 1);
    if (!header) return problem(1);
    const std::optional<QString> headerText = ReadString((*header)[0], why);
    // Because the header goes through ReadString, it must be quoted to match.
    if (!headerText || *headerText != QLatin1String(SaveFileHeader)) {
        why = QStringLiteral("not the save file header");
        return problem(1);
    }

    const auto progress = fieldsOf(2, 6);
    if (!progress) return problem(2);
    const auto clickCount = ReadInteger<int32_t>((*progress)[0], why);
    if (!clickCount) return problem(2);
    const auto clicksToLevel = ReadInteger<int32_t>((*progress)[1], why);
    if (!clicksToLevel) return problem(2);
    const auto level = ReadInteger<int16_t>((*progress)[2], why);
    if (!level) return problem(2);
    const auto difficulty = ReadString((*progress)[3], why);
    if (!difficulty) return problem(2);
    const auto eventIndex = ReadInteger<int16_t>((*progress)[4], why);
    if (!eventIndex) return problem(2);
    const auto randomEventOrder = ReadBoolean((*progress)[5], why);
    if (!randomEventOrder) return problem(2);
    // The values are stored only after all six fields have read.
    data.clickCount = *clickCount;
    data.clicksToLevel = *clicksToLevel;
    data.level = *level;
    data.difficulty = *difficulty;
    data.eventIndex = *eventIndex;
    data.randomEventOrder = *randomEventOrder;

    for (int i = 0; i < Stats::Count; ++i) {
        const int lineNumber = 3 + i;
        const auto stat = fieldsOf(lineNumber, 1);
        if (!stat) return problem(lineNumber);
        const auto text = ReadString((*stat)[0], why);
        if (!text) return problem(lineNumber);
        // This applies the same number rule that IsStatText applies when writing, so every stat
        // the writer lets through reads back.
        if (!ReadNumber(*text)) {
            why = QStringLiteral("a stat text that is not a number");
            return problem(lineNumber);
        }
        data.statTexts[i] = *text;
    }
    return data;
}

} // namespace clickmonger
