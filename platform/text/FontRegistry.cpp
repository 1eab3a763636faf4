/*
 * Turns a requested font name into an ordered list of font files that exist on disk, and then into
 * opened faces. chainFor picks the candidate entries, resolves them through findFile and drops the
 * ones that are absent; facesFor passes the result to face, which opens each file once per pixel
 * size and caches it. File lookups share an index of the search folders that is built on the first
 * lookup needing it and rebuilt after setSearchDirectories. One map of reported names keeps
 * repeated layouts from logging the same message again.
 */
#include "platform/text/FontRegistry.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"

namespace mz {

namespace {

using Entry = FontRegistry::Entry;

// Noto first (widest coverage, Vietnamese stacking marks included), DejaVu for symbols, then the
// Thai faces and the CJK collection. Every chain ends with the sans-serif chain, so coverage never
// depends on the style asked for. The bold CJK collection covers the same characters as the
// regular one, so only the bold chain names it (the browser page ships the regular one alone).
const std::vector<Entry> kSans = {
    {"NotoSans-Regular.ttf"},
    {"DejaVuSans.ttf"},
    {"NotoSansThai-Regular.ttf"},
    {"Loma.ttf"},
    {"Garuda.ttf"},
    {"NotoSansCJK-Regular.ttc", true},
};
const std::vector<Entry> kBold = {
    {"NotoSans-Bold.ttf"}, {"DejaVuSans-Bold.ttf"},        {"NotoSansThai-Bold.ttf"},
    {"Loma-Bold.ttf"},     {"NotoSansCJK-Bold.ttc", true},
};
const std::vector<Entry> kSerif = {
    {"NotoSerif-Regular.ttf"},          {"DejaVuSerif.ttf"}, {"NotoSerifThai-Regular.ttf"}, {"Norasi.ttf"},
    {"NotoSerifCJK-Regular.ttc", true},
};
const std::vector<Entry> kMono = {{"DejaVuSansMono.ttf"}, {"TlwgMono.ttf"}};

// Takes the list by value, so appending leaves the shared constant chain untouched.
std::vector<Entry> withSans(std::vector<Entry> head) {
    head.insert(head.end(), kSans.begin(), kSans.end());
    return head;
}

// The size test comes first because the subtraction would wrap around for a string shorter than
// the suffix.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Judges by the name alone, ignoring case, so "Loma.TTF" counts. The cast to unsigned char matters
// because tolower is undefined for negative char values.
bool isFontFileName(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return endsWith(lower, ".ttf") || endsWith(lower, ".otf") || endsWith(lower, ".ttc");
}

}  // namespace

void FontRegistry::FtLibraryDeleter::operator()(FT_LibraryRec_* lib) const {
    FT_Done_FreeType(lib);
}

FontRegistry& FontRegistry::shared() {
    static FontRegistry registry;
    return registry;
}

FontRegistry::FontRegistry() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        log("FreeType could not be initialised; labels stay empty");
        lib = nullptr;
    }
    library_.reset(lib);

    // An empty name is a known key, so it gets the sans-serif chain without the "not installed"
    // message.
    chains_[""] = kSans;
    // Keys here must already be in the form normalizeName produces, since lookups use that form; a
    // key with a capital or a hyphen would not be found.
    for (const char* n : {"arial", "arialmt", "helvetica", "helveticaneue", "verdana", "sans", "sansserif"})
        chains_[n] = kSans;
    for (const char* n : {"markerfelt", "markerfeltwide", "markerfeltthin", "arialbold", "arialboldmt",
                          "helveticabold", "helveticaneuebold", "sansbold"})
        chains_[n] = withSans(kBold);
    for (const char* n : {"times", "timesnewroman", "timesnewromanpsmt", "georgia", "serif"})
        chains_[n] = withSans(kSerif);
    for (const char* n : {"courier", "couriernew", "menlo", "monaco", "monospace"})
        chains_[n] = withSans(kMono);

    // Goes in ahead of the system folders, so its copy of a file name wins over theirs. A variable
    // that is set but empty is ignored.
    if (const char* extra = std::getenv("MAZEGAME_FONT_DIR"); extra && *extra) dirs_.push_back(extra);
    dirs_.push_back("/usr/share/fonts");
    dirs_.push_back("/usr/local/share/fonts");
}

FontRegistry::~FontRegistry() {
    faces_.clear();  // before the library goes
}

// "Arial-Bold MT" becomes "arialboldmt", for example.
std::string FontRegistry::normalizeName(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == ' ' || c == '-' || c == '_') continue;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// chainFor tests for a font file name before it looks at the chains, so a chain stored under a
// name ending in .ttf, .otf or .ttc is not consulted.
void FontRegistry::setChain(const std::string& fontName, std::vector<Entry> entries) {
    chains_[normalizeName(fontName)] = std::move(entries);
}

// Forces a rescan on the next lookup by name. Faces already opened stay cached, and messages
// already logged are not repeated.
void FontRegistry::setSearchDirectories(std::vector<std::string> dirs) {
    dirs_ = std::move(dirs);
    scanned_ = false;
    files_.clear();
}

void FontRegistry::scanIfNeeded() {
    if (scanned_) return;
    // Set before the walk, so absent or empty folders do not cause a new scan on every lookup.
    scanned_ = true;
    files_.clear();
    for (const std::string& dir : dirs_) {
        // The error-code overloads keep a missing folder from throwing: the loop ends and the next
        // folder is tried. If the walk fails part-way, the files found so far are kept.
        std::error_code ec;
        std::vector<std::filesystem::path> found;
        for (auto it = std::filesystem::recursive_directory_iterator(
                 dir, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_regular_file(ec) && isFontFileName(it->path().filename().string()))
                found.push_back(it->path());
        }
        // Directory order is arbitrary; sorting keeps the choice of duplicates stable.
        std::sort(found.begin(), found.end());
        // emplace keeps the first path for a name, so an earlier search folder wins, and within
        // one folder the path that sorts first.
        for (const auto& p : found) files_.emplace(p.filename().string(), p.string());
    }
}

// An absolute path is checked on disk at each call and needs no index. A bare name must match the
// indexed file name exactly, including case.
std::string FontRegistry::findFile(const std::string& fileName) {
    if (FileUtils::isAbsolutePath(fileName)) {
        std::error_code ec;
        return std::filesystem::is_regular_file(fileName, ec) ? fileName : std::string();
    }
    scanIfNeeded();
    auto it = files_.find(fileName);
    return it == files_.end() ? std::string() : it->second;
}

const std::vector<Entry>* FontRegistry::chainEntries(const std::string& key) const {
    auto it = chains_.find(key);
    return it == chains_.end() ? nullptr : &it->second;
}

// The first kana or hangul character decides, before the language is considered. Han characters
// are skipped, so a Han character followed by hiragana gives 0 even when the language is "ko".
// With neither script and no matching language, the result is 2, the simplified Chinese face.
int FontRegistry::cjkFaceIndex(const std::u32string& text) const {
    // Face order of the Noto CJK collections: JP, KR, SC, TC, HK.
    for (char32_t c : text) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return 0;
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
            return 1;
    }
    if (language_ == "ja") return 0;
    if (language_ == "ko") return 1;
    if (language_ == "zh-Hant") return 3;
    return 2;
}

// Works in two stages: choose entries from a file name, a known chain or a fallback, then keep
// those whose files exist. The order of entries is the order of preference.
std::vector<FontFile> FontRegistry::chainFor(const std::string& fontName, const std::u32string& textHint) {
    std::vector<Entry> entries;
    std::string key = normalizeName(fontName);
    if (isFontFileName(fontName)) {
        std::string path = FileUtils::isAbsolutePath(fontName)
                               ? fontName
                               : FileUtils::shared().fullPathForFilename(fontName);
        std::error_code ec;
        // When the file is not found through FileUtils, the font folders are searched for the same
        // name.
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) path = findFile(fontName);
        if (!path.empty())
            entries.push_back({path});
        else if (!reported_[fontName]) {
            reported_[fontName] = true;
            log("Font file \"%s\" not found; using the sans-serif fonts", fontName.c_str());
        }
        // The sans-serif fonts follow the requested file to cover characters it lacks.
        entries.insert(entries.end(), kSans.begin(), kSans.end());
    } else if (const auto* known = chainEntries(key)) {
        entries = *known;
    } else {
        // Weight words in unknown names still pick the bold faces.
        bool bold = key.find("bold") != std::string::npos || key.find("black") != std::string::npos;
        entries = bold ? withSans(kBold) : kSans;
        // The prefixes "name:", "file:" and "none:" keep the kinds of message apart in one map, so
        // logging one does not silence another about the same text.
        if (!reported_["name:" + key]) {
            reported_["name:" + key] = true;
            log("Font \"%s\" is not installed; using the %s fallback fonts", fontName.c_str(),
                bold ? "bold" : "sans-serif");
        }
    }

    std::vector<FontFile> out;
    int cjk = cjkFaceIndex(textHint);
    for (const Entry& e : entries) {
        std::string path = findFile(e.file);
        if (path.empty()) {
            if (!reported_["file:" + e.file]) {
                reported_["file:" + e.file] = true;
                log("Font file \"%s\" not found; falling back to the next font", e.file.c_str());
            }
            continue;
        }
        // Only the CJK collections use the region index; other files open at face 0.
        FontFile f{path, e.cjkCollection ? cjk : 0};
        // Chains can repeat a file: asking for "Loma.ttf" may resolve to the same path that the
        // sans-serif chain names. The earlier position is kept.
        if (std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
    }
    if (out.empty()) {
        // Nothing of the chain is installed: any font beats an empty label.
        scanIfNeeded();
        // The map is sorted by name, so the pick is the first .ttf or .otf in that order.
        // Collections are passed over.
        for (const auto& [name, path] : files_) {
            if (endsWith(name, ".ttf") || endsWith(name, ".otf")) {
                out.push_back({path, 0});
                break;
            }
        }
        if (!reported_["none:" + key]) {
            reported_["none:" + key] = true;
            log("No font of the chain for \"%s\" is installed; %s", fontName.c_str(),
                out.empty() ? "labels stay empty" : out[0].path.c_str());
        }
    }
    return out;
}

// The pixel size is part of the key, so one file used at 12 and 24 pixels gives two faces. The
// registry keeps ownership; callers get a plain pointer, null if opening failed.
FontFace* FontRegistry::face(const FontFile& file, int pixelSize) {
    auto key = std::make_tuple(file.path, file.faceIndex, pixelSize);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    auto f = FontFace::open(library_.get(), file.path, file.faceIndex, pixelSize);
    FontFace* raw = f.get();
    faces_.emplace(key, std::move(f));  // failures are remembered as null, so they are not retried
    return raw;
}

// Faces that failed to open are left out, so the result holds no nulls but may be empty. The text
// only influences which CJK region is chosen.
std::vector<FontFace*> FontRegistry::facesFor(const std::string& fontName, int pixelSize,
                                              const std::u32string& textHint) {
    std::vector<FontFace*> out;
    for (const FontFile& f : chainFor(fontName, textHint))
        if (FontFace* face = this->face(f, pixelSize)) out.push_back(face);
    return out;
}

}  // namespace mz
