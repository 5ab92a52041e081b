/*
 * Loads the drawing catalogue in two stages. The first runs on other threads: it parses the
 * catalogue and its template files, reads the sheet sizes and stores failures, without touching
 * the scene. The second waits for it, then builds the templates one by one in catalogue order on
 * the calling thread, rethrowing a stored failure when its turn comes. If building stops on a
 * failure, the templates already in the list are destroyed before the exception goes on.
 */
#include "data/DrawingsDBLoader.h"

#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "data/AssetLoadError.h"
#include "engine/core/ParallelFor.h"
#include "engine/core/Scene.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tintwell {

// Every template file the catalogue names, read and parsed on a few threads at once (most of the start's
// reading is these files), with its sheet's size read from the sheet's header, and each file's failure
// kept for its turn. A malformed entry ends the list, its failure after the files before it, as if they
// were read one by one.
struct DrawingsDBFiles::Read {
    std::unique_ptr<JsonDocument> catalogue; // the fields point into it
    std::exception_ptr catalogueFailure;
    // Index i means the same template file here and in paths, documents, sheetSizes and failures.
    // The fields are kept so that a later failure can name its place in the catalogue.
    std::vector<JsonNode> fields;
    std::vector<std::string> paths;
    std::vector<std::unique_ptr<JsonDocument>> documents;
    // None where the file names no readable sheet: building the template then says what is wrong.
    std::vector<std::optional<engine::ImageSize>> sheetSizes;
    std::vector<std::exception_ptr> failures;
    std::exception_ptr badEntry;
};

namespace {

std::optional<engine::ImageSize> SheetSize(const AssetFolder& assets, const JsonDocument& document) {
    try {
        const JsonNode sheet = document.Root()["sheet"];
        return assets.ReadTextureSize(sheet.String(), &sheet);
    } catch (const AssetLoadError&) {
        // Only load errors become "no size"; another exception passes to the caller, which keeps
        // it as this file's failure.
        return std::nullopt;
    }
}

void ReadTemplateFiles(const AssetFolder& assets, const JsonNode& catalogue, DrawingsDBFiles::Read& files) {
    std::vector<JsonNode>& fields = files.fields;
    try {
        for (const JsonNode& item : catalogue["allDrawings"].Elements()) {
            item.ExpectOnly({"artWorkTemplate"});
            const JsonNode field = item["artWorkTemplate"];
            // String() may throw, so the path goes in first: a bad field then adds to neither
            // list, and the two stay equally long.
            files.paths.push_back(field.String());
            fields.push_back(field);
        }
    } catch (const AssetLoadError&) {
        files.badEntry = std::current_exception();
    }
    // Sized before the threads start, so that each index writes its own slots without a lock and
    // no vector reallocates under them.
    files.documents.resize(fields.size());
    files.sheetSizes.resize(fields.size());
    files.failures.resize(fields.size());
    engine::ParallelFor(fields.size(), [&](std::size_t i) {
        // Caught per file, so that one broken template does not keep the others from being read.
        try {
            files.documents[i] = assets.ReadJson(files.paths[i], &fields[i]);
            files.sheetSizes[i] = SheetSize(assets, *files.documents[i]);
        } catch (...) {
            files.failures[i] = std::current_exception();
        }
    });
}

} // namespace

// The path is copied because the caller's text may be gone before the task reads it; the folder is
// held by reference. The async policy starts the reading at once instead of leaving it until
// get().
DrawingsDBFiles::DrawingsDBFiles(const AssetFolder& assets, std::string_view path)
    : reading(std::async(std::launch::async, [&assets, path = std::string(path)] {
          auto read = std::make_unique<Read>();
          try {
              read->catalogue = assets.ReadJson(path);
              const JsonNode catalogue = read->catalogue->Root();
              catalogue.ExpectOnly({"allDrawings"});
              ReadTemplateFiles(assets, catalogue, *read);
          } catch (...) {
              read->catalogueFailure = std::current_exception();
          }
          return read;
      })) {}

// Defaulted here, where Read is a complete type: destroying the future may have to delete one.
DrawingsDBFiles::DrawingsDBFiles(DrawingsDBFiles&&) noexcept = default;
DrawingsDBFiles::~DrawingsDBFiles() = default;

DrawingsDB LoadDrawingsDB(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                          std::string_view path) {
    return LoadDrawingsDB(assets, scene, templatesParent, DrawingsDBFiles(assets, path));
}

DrawingsDB LoadDrawingsDB(AssetFolder& assets, engine::Scene& scene, engine::Object* templatesParent,
                          DrawingsDBFiles catalogueFiles) {
    // Blocks until the reading ends, and empties the future, so one DrawingsDBFiles serves a
    // single load.
    const std::unique_ptr<DrawingsDBFiles::Read> read = catalogueFiles.reading.get();
    // Checked before anything is built, so there is nothing in the scene to undo yet.
    if (read->catalogueFailure)
        std::rethrow_exception(read->catalogueFailure);
    const DrawingsDBFiles::Read& files = *read;
    DrawingsDB db;
    try {
        for (std::size_t i = 0; i < files.documents.size(); ++i) {
            if (files.failures[i])
                std::rethrow_exception(files.failures[i]);
            const ArtworkTemplate artwork = BuildArtworkTemplate(assets, scene, *files.documents[i],
                                                                 templatesParent, files.sheetSizes[i]);
            engine::Object* artWork = artwork.root;
            // Added before its name is checked, so that the cleanup below also destroys a template
            // refused as a duplicate.
            db.allDrawings.push_back({artWork, artwork.coloredVersion});
            // The lookup returns the first entry of that name, so any entry but the one just added
            // means an earlier template has it.
            if (db.GetDrawingItem(artWork->Name()) != &db.allDrawings.back())
                files.fields[i].Fail("names a second template called \"" + artWork->Name() + "\"");
        }
        // Comes after the loop because the bad entry stands behind the listed files: with entry 3
        // malformed and file 1 broken, file 1 is reported.
        if (files.badEntry)
            std::rethrow_exception(files.badEntry);
    } catch (...) {
        // The scene holds the built templates, so dropping the list alone would leave them there.
        for (const DrawingItem& item : db.allDrawings)
            scene.Destroy(item.artWorkTemplate.Get());
        throw;
    }
    return db;
}

} // namespace tintwell
