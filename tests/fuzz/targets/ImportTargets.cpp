#include "painting/pages/PageBuilder.h"
#include "painting/pages/PageImporter.h"
#include "tests/fuzz/FuzzTarget.h"

// Whatever a grown-up drops on the window: a page, or a refusal that says why.
TINTWELL_FUZZ_TARGET(ImportedPicture) {
    try {
        tintwell::PageImporter::MakePage({data, size}, "MyPages-0001");
    } catch (const tintwell::PageBuildError&) {
    }
}
