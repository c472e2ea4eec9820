// Copies source folders into a tree whose narrow string and character literals hold their
// GB18030 bytes as \x escapes. The program compiles narrow literals to GBK, which g++ does with
// -fexec-charset; clang only writes UTF-8, so its builds (the fuzz targets) compile this copy.
//
// Usage: gbk-literals <source root> <target root> <folder>...
// Files are rewritten only when their content changes, so builds of the copy stay incremental.

#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Opens a fresh iconv descriptor for each call and closes it before any conversion error is
// thrown. A result of -1 from iconv, whatever its cause, is reported as invalid UTF-8.
std::string toGb18030(std::string_view utf8)
{
    iconv_t converter = iconv_open("GB18030", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert UTF-8 to GB18030");
    std::string out(utf8.size() * 2, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPos = out.data();
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &in, &inLeft, &outPos, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1))
        throw std::runtime_error("a literal is not valid UTF-8: " + std::string(utf8));
    // outLeft counts the bytes iconv left unwritten, so cutting them off keeps only the converted
    // bytes.
    out.resize(out.size() - outLeft);
    return out;
}

bool isIdentifierChar(char c)
{
    // ASCII only, so a byte of a multi-byte UTF-8 character never counts as part of a prefix or a
    // name.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isEncodingPrefix(std::string_view prefix)
{
    // The prefixes that make a literal non-narrow. A trailing R for raw is stripped by the caller
    // before it asks.
    for (std::string_view known : {"u8", "u", "U", "L"}) {
        if (prefix == known)
            return true;
    }
    return false;
}

// The body of a narrow literal with every run of non-ASCII characters written as \x escapes.
// An escape is greedy, so a hex digit right after one starts a new literal piece ("" between).
std::string escapedBody(std::string_view body, char quote)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    size_t i = 0;
    // Each backslash escape is copied as its two bytes, so an escaped quote or backslash is never
    // taken for text. Each maximal run of bytes at or above 0x80 is converted as one piece, so a
    // multi-byte character is never split.
    while (i < body.size()) {
        if (body[i] == '\\') {
            out += body.substr(i, 2);
            i += 2;
        } else if (static_cast<unsigned char>(body[i]) < 0x80) {
            out += body[i++];
        } else {
            size_t end = i;
            while (end < body.size() && static_cast<unsigned char>(body[end]) >= 0x80)
                ++end;
            for (const char byte : toGb18030(body.substr(i, end - i))) {
                out += "\\x";
                out += hex[static_cast<unsigned char>(byte) >> 4];
                out += hex[static_cast<unsigned char>(byte) & 0xF];
            }
            i = end;
            // Example: if a run converts to 0xB0 0xA1 and an 'F' follows, the output is
            // \xB0\xA1""F. A character literal cannot be split that way, so it throws.
            if (i < body.size() && isHexDigit(body[i])) {
                if (quote != '"')
                    throw std::runtime_error("a character literal holds more than one character");
                out += "\"\"";
            }
        }
    }
    return out;
}

// QStringLiteral("...") pastes u"" before its argument, so the literals inside it are UTF-16.
constexpr std::string_view utf16Macro = "QStringLiteral";

// Scans the whole file once and tracks the parenthesis depth to know when it is inside the macro's
// argument. Comments are copied unchanged. At each quote it decides between a digit separator, a
// raw literal and an ordinary literal, and whether the literal is narrow.
std::string escapeLiterals(const std::string& in)
{
    std::string out;
    out.reserve(in.size());
    int depth = 0;
    int utf16Depth = -1; // depth inside the argument of utf16Macro, or -1
    size_t i = 0;
    while (i < in.size()) {
        const char c = in[i];
        // Matched only at the start of a word and only outside another such argument. Example: at
        // depth 0, utf16Depth becomes 1; the "(" takes depth to 1; literals there count as UTF-16;
        // the closing ")" drops depth to 0, below 1, which ends the argument.
        if (in.compare(i, utf16Macro.size(), utf16Macro) == 0 && (i == 0 || !isIdentifierChar(in[i - 1]))
            && utf16Depth < 0) {
            out += utf16Macro;
            i += utf16Macro.size();
            utf16Depth = depth + 1;
            continue;
        }
        if (c == '(' || c == ')') {
            depth += c == '(' ? 1 : -1;
            if (depth < utf16Depth)
                utf16Depth = -1;
        }
        if (c == '/' && i + 1 < in.size() && (in[i + 1] == '/' || in[i + 1] == '*')) {
            const bool line = in[i + 1] == '/';
            const size_t end = line ? in.find('\n', i) : in.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? in.size() : end + (line ? 0 : 2);
            out.append(in, i, stop - i);
            i = stop;
            continue;
        }
        if (c != '"' && c != '\'') {
            out += c;
            ++i;
            continue;
        }
        // The prefix is the run of identifier characters right before the quote. In u8R"(x)" it is
        // u8R: raw, with encoding u8.
        size_t prefixStart = i;
        while (prefixStart > 0 && isIdentifierChar(in[prefixStart - 1]))
            --prefixStart;
        std::string_view prefix(in.data() + prefixStart, i - prefixStart);
        const bool raw = !prefix.empty() && prefix.back() == 'R'
            && (prefix.size() == 1 || isEncodingPrefix(prefix.substr(0, prefix.size() - 1)));
        if (raw)
            prefix.remove_suffix(1);
        // A quote after a number or a name that is no encoding prefix separates digits (1'000).
        if (c == '\'' && !prefix.empty() && !isEncodingPrefix(prefix)) {
            out += c;
            ++i;
            continue;
        }
        const bool inUtf16Macro = utf16Depth >= 0 && depth >= utf16Depth;
        // Only a known encoding prefix or the macro's argument makes a literal non-narrow. Any
        // other run of letters, or none, leaves it narrow.
        const bool narrow = (prefix.empty() || !isEncodingPrefix(prefix)) && !inUtf16Macro;
        size_t end = i + 1;
        // The delimiter is the text between the quote and '('. For R"x(...)x" the closing is )x"
        // and the literal is copied as it is, because a raw literal cannot hold escapes.
        if (raw) {
            const size_t open = in.find('(', end);
            const std::string closing = ")" + in.substr(end, open - end) + "\"";
            end = in.find(closing, open) + closing.size();
            const std::string_view literal(in.data() + i, end - i);
            for (const char byte : literal) {
                if (narrow && static_cast<unsigned char>(byte) >= 0x80)
                    throw std::runtime_error("a narrow raw string literal holds non-ASCII text");
            }
            out += literal;
        } else {
            // Steps over escapes two bytes at a time, so an escaped quote does not end the
            // literal.
            while (end < in.size() && in[end] != c)
                end += in[end] == '\\' ? 2 : 1;
            const std::string_view body(in.data() + i + 1, end - i - 1);
            out += c;
            out += narrow ? escapedBody(body, c) : std::string(body);
            out += c;
            // Moves past the closing quote.
            ++end;
        }
        i = end;
    }
    return out;
}

std::string readFile(const fs::path& path)
{
    // Binary mode, so the bytes and line endings pass through unchanged.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

void writeIfChanged(const fs::path& path, const std::string& content)
{
    // An unchanged file is not rewritten and keeps its modification time, so builds of the copy do
    // not redo it.
    if (fs::exists(path) && readFile(path) == content)
        return;
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << content;
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace

int main(int argc, char* argv[])
{
    // Exit status 2 for bad usage, 1 for any exception thrown during the copy.
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <source root> <target root> <folder>...\n", argv[0]);
        return 2;
    }
    const fs::path sourceRoot = argv[1];
    const fs::path targetRoot = argv[2];
    try {
        for (int k = 3; k < argc; ++k) {
            // Each folder is walked recursively, and every file lands at the same path relative to
            // the target root.
            for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / argv[k])) {
                if (!entry.is_regular_file())
                    continue;
                const fs::path relative = fs::relative(entry.path(), sourceRoot);
                const std::string extension = entry.path().extension().string();
                const std::string content = readFile(entry.path());
                // Only .h and .cpp files are rewritten; every other file is copied byte for byte.
                const bool source = extension == ".h" || extension == ".cpp";
                writeIfChanged(targetRoot / relative, source ? escapeLiterals(content) : content);
            }
        }
        // Written last, so it exists only after every folder was copied without an exception.
        writeIfChanged(targetRoot / ".gbk-literals", "Narrow literals hold GB18030 escapes.\n");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "gbk-literals: %s\n", error.what());
        return 1;
    }
    return 0;
}
