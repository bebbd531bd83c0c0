/*
 * Turns the target of a request into a file below a root directory and picks a content type from
 * the file's extension. A target is cut at its query, decoded, checked segment by segment, then
 * resolved on disk and compared with the root. Every refusal gives the same empty result, with no
 * reason. Nothing is kept between calls.
 */
#include "engine/platform/static_file_server.hpp"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace tw {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// `text` with its %XX escapes decoded once; nothing for a broken escape or an escaped NUL.
std::optional<std::string> percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int hi = hexValue(text[i + 1]);
        const int lo = hexValue(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For "%2F" this is 2 * 16 + 15 = 47, a slash, which the caller then treats as a
        // separator.
        const char c = static_cast<char>(hi * 16 + lo);
        if (c == '\0') return std::nullopt;
        out += c;
        i += 2;
    }
    return out;
}

/// True when `path` is `root` or lies below it (both real paths).
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator of the root
        // Whole components are compared, so /srv/www2 is not within /srv/www, as a plain string
        // prefix would have it.
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> resolveServedFile(const std::filesystem::path& root, std::string_view target) {
    // Cut before decoding, so an escaped "%3F" stays part of the file name.
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty() || target.front() != '/') return std::nullopt;
    const std::optional<std::string> decoded = percentDecoded(target.substr(1));
    if (!decoded || decoded->find('\\') != std::string::npos) return std::nullopt;

    std::filesystem::path relative;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = decoded->find('/', start);
        const std::string segment = decoded->substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty segment also refuses "/", "/a//b" and a trailing slash.
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        relative /= segment;
        if (end == std::string::npos) break;
        start = end + 1;
    }

    std::error_code ec;
    // Resolves symbolic links, so one that leads out of the root fails the check below; `root`
    // must itself be a real path. A missing file sets `ec`.
    const std::filesystem::path real = std::filesystem::canonical(root / relative, ec);
    if (ec || !isWithin(real, root)) return std::nullopt;
    if (!std::filesystem::is_regular_file(real, ec) || ec) return std::nullopt;
    return real;
}

std::string contentTypeOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The unsigned parameter matters: std::tolower is undefined for negative values other than
    // EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".json") return "application/json";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".txt") return "text/plain; charset=utf-8";
    if (ext == ".html" || ext == ".htm") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

}  // namespace tw
