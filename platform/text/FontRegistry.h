#pragma once
// Maps a requested font name ("Arial", "Marker Felt", a font file, anything) to a fallback chain
// of font files from the system's font folders, so that every script the game shows (Latin with
// Vietnamese diacritics, Greek, Cyrillic, Thai, Japanese, Chinese, Korean) finds a face. The chain
// is resolved by scanning well-known folders for known file names, so the same packages give the
// same fonts on every machine, whatever the local font configuration says.

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/text/FontFace.h"

namespace mz {

struct FontFile {
    std::string path;
    int faceIndex = 0;
    bool operator==(const FontFile&) const = default;
};

class FontRegistry {
public:
    static FontRegistry& shared();
    ~FontRegistry();

    // Entry of a chain: a file name searched in the font folders (or an absolute path). The CJK
    // collections hold one face per region; `cjkCollection` lets the preferred language choose.
    struct Entry {
        std::string file;
        bool cjkCollection = false;
    };

    // The chain of existing files for a name, first choice first; entries whose file is missing
    // are left out (logged once). Names are matched ignoring case, spaces, '-' and '_'; a name
    // ending in .ttf/.otf/.ttc is taken as a font file (through FileUtils when relative) ahead of
    // the sans-serif chain; any other unknown name gets the sans-serif chain.
    std::vector<FontFile> chainFor(const std::string& fontName, const std::u32string& textHint = {});
    // Opened faces of the chain at a pixel size (kept for the life of the registry).
    std::vector<FontFace*> facesFor(const std::string& fontName, int pixelSize,
                                    const std::u32string& textHint = {});
    FontFace* face(const FontFile& file, int pixelSize);

    // Replaces or adds the chain of a name (the whole chain; nothing is appended).
    void setChain(const std::string& fontName, std::vector<Entry> entries);
    // Folders scanned for font files (recursively); the default is /usr/share/fonts and
    // /usr/local/share/fonts, after $MAZEGAME_FONT_DIR when set.
    void setSearchDirectories(std::vector<std::string> dirs);
    // Language code ("ja", "ko", "zh-Hans", "zh-Hant") that picks the region of the CJK faces for
    // text made only of Han characters; kana and hangul in the text decide on their own.
    void setPreferredLanguage(const std::string& code) { language_ = code; }
    const std::string& preferredLanguage() const { return language_; }

    // Full path of a font file name found in the search folders; empty when none.
    std::string findFile(const std::string& fileName);

    // The name a font name is matched under ("Marker Felt" -> "markerfelt").
    static std::string normalizeName(const std::string& name);

private:
    FontRegistry();
    void scanIfNeeded();
    const std::vector<Entry>* chainEntries(const std::string& key) const;
    int cjkFaceIndex(const std::u32string& textHint) const;

    struct FtLibraryDeleter {
        void operator()(struct FT_LibraryRec_* lib) const;
    };
    std::unique_ptr<struct FT_LibraryRec_, FtLibraryDeleter> library_;
    std::map<std::string, std::vector<Entry>> chains_;  // by normalized name
    std::vector<std::string> dirs_;
    bool scanned_ = false;
    std::map<std::string, std::string> files_;  // file name -> first full path found
    std::map<std::string, bool> reported_;      // names and files already logged
    std::map<std::tuple<std::string, int, int>, std::unique_ptr<FontFace>> faces_;
    std::string language_;
};

}  // namespace mz
