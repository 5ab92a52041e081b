/*
 * Assembles the app in one pass: data folder, preferences and settings first, then shipped assets,
 * camera and services, then the screens on their canvases, with the references and button bindings
 * between them. The order matters, because later builders take what earlier ones return. Screens
 * that need each other are built first and linked afterwards through their public fields. At the
 * end the canvases are laid out once and the state dump hooks are installed. The helpers above
 * BuildAppScene turn shipped assets into the looks and layouts that the screen builders expect.
 */
#include "app/AppScene.h"

#include "app/AnalyticsBuilder.h"
#include "app/AppStateDump.h"
#include "app/AppTheme.h"
#include "app/Binding.h"
#include "app/ControlsDump.h"
#include "app/GalleryBuilder.h"
#include "app/GrownUpsLayer.h"
#include "app/HttpService.h"
#include "app/HudBuilder.h"
#include "app/ImportedPagesBuilder.h"
#include "app/MagicRevealBuilder.h"
#include "app/MainMenuBuilder.h"
#include "app/MyPagesCornerBuilder.h"
#include "app/OnlineBuilder.h"
#include "app/PageFramer.h"
#include "app/ServicesStartBuilder.h"
#include "app/ShapeSprites.h"
#include "app/WidgetFactory.h"
#include "app/WorldBuilder.h"
#include "app/ZoomStateDump.h"
#include "data/AssetFolder.h"
#include "data/ShippedAssets.h"
#include "engine/core/AppQuit.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/ShaderRegistry.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PreferenceStore.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileDrops.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"
#include "kit/audio/AudioController.h"
#include "kit/layout/AdaptiveLayout.h"
#include "kit/palettes/ColorsPaletteController.h"
#include "painting/BrushFactory.h"
#include "painting/PaintController.h"
#include "painting/PaintingShaders.h"
#include "painting/ZoomController.h"
#include "screens/AppController.h"
#include "screens/DialogBuilder.h"
#include "screens/DialogController.h"
#include "screens/GalleryController.h"
#include "screens/GrownUpsController.h"
#include "screens/HUDController.h"
#include "screens/ImportedPagesController.h"
#include "screens/LoaderBuilder.h"
#include "screens/LoaderController.h"
#include "screens/MainMenuController.h"
#include "screens/MyPagesCornerController.h"
#include "screens/ScreenWidgets.h"
#include "screens/TermsAndConditionController.h"
#include "screens/TermsPanelBuilder.h"
#include "services/AppSettings.h"
#include "services/PlayerPrefsController.h"
#include "services/Utilities.h"

#include <exception>

namespace tintwell {

namespace {

// Front to back: each screen's canvas is drawn and hit above the ones before it.
enum CanvasOrder {
    MenuCanvas = 0,
    GalleryCanvas = 10,
    HudCanvas = 20,
    // At 25 the banner lies over the painting HUD (20) but under the clean dialog (30), the loader
    // and the terms.
    BannerCanvas = 25,
    DialogCanvas = 30,
    // Between the grown-ups' corner (32) and its dialogs (34).
    MyPagesCanvas = 33,
    MyPagesDialogCanvas = 35,
    LoaderCanvas = 40,
    ImportCanvas = 45,
    // The highest order here, so that the terms cover even the loader and the import screen.
    TermsCanvas = 50
};

constexpr const char* CrashReportFile = "crash-reports.jsonl";
// Under the assets folder: one small picture per page for the gallery tiles.
constexpr const char* TilePicturesFolder = "tiles";
constexpr int SparkleStarPixels = 64;

// Gives each screen's canvas the same reference resolution and matching, so that a size used in
// one builder means the same in another.
engine::RectTransform& MakeCanvas(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::RectTransform& rect = engine::RectTransform::Create(scene, std::move(name));
    auto* canvas = rect.GetObject().AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = rect.GetObject().AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = AppTheme::ReferenceResolution;
    // Sizes follow the short side, so that a control is as large on a phone turned either way.
    scaler->match = engine::CanvasScaler::Match::ShortSide;
    return rect;
}

// Returns null when no client can be made, instead of stopping the start. Whoever is given the
// client of HttpService must therefore cope with null.
std::unique_ptr<engine::HttpClient> MakeHttpClient() {
    try {
        return engine::HttpClient::Create();
    } catch (const std::exception& error) {
        Utilities::PrintWarning(std::string("no HTTP client, the app starts offline: ") + error.what());
        return nullptr;
    }
}

// The two callbacks hold the widget factory by reference, so they must not be called after it is
// gone. In BuildAppScene the factory is a local: the builders may use them while they run, but
// nothing may keep them for later.
ScreenWidgets MakeScreenWidgets(WidgetFactory& widgets, const UiAssets& ui) {
    ScreenWidgets screenWidgets;
    screenWidgets.iconButton = [&widgets](engine::Object& parent, std::string name,
                                          std::shared_ptr<engine::Sprite> icon, engine::Color face,
                                          float size) -> engine::Button& {
        return widgets.IconButton(parent, std::move(name), std::move(icon), face, size, {0.5f, 0.5f}, {0, 0});
    };
    screenWidgets.card = [&widgets](engine::Object& parent, std::string name, engine::Vector2 size,
                                    engine::Color color) -> engine::RectTransform& {
        return widgets.Card(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, size, color,
                            AppTheme::PanelRadius);
    };
    screenWidgets.font = ui.font;
    screenWidgets.fontRegular = ui.fontRegular;
    return screenWidgets;
}

// The shipped categories in carousel order, then the user's own pages.
std::vector<const CategoryDescriptor*> AllCategories(const ShippedAssets& shipped) {
    // The pointers refer into `shipped`, so the list must not outlive it. The menu and the gallery
    // both take their categories from here, which gives a category the same index in both.
    std::vector<const CategoryDescriptor*> all;
    for (const CategoryDescriptor& category : shipped.categories)
        all.push_back(&category);
    all.push_back(&shipped.importedCategory);
    return all;
}

MainMenuLook MenuLook(const ShippedAssets& shipped) {
    MainMenuLook look;
    for (const CategoryDescriptor* category : AllCategories(shipped))
        look.categories.push_back({category->key, category->frameColor, Sprite(category->carouselPicture),
                                   category->music, category->animationOnSelected});
    look.musicOn = Sprite(shipped.ui.Icon("MusicOn"));
    look.musicOff = Sprite(shipped.ui.Icon("MusicOff"));
    look.soundOn = Sprite(shipped.ui.Icon("SoundOn"));
    look.soundOff = Sprite(shipped.ui.Icon("SoundOff"));
    look.titleFont = shipped.ui.font.string();
    return look;
}

GalleryLook GalleryLookOf(const ShippedAssets& shipped, std::shared_ptr<const engine::DataFolder> dataFolder,
                          const AssetFolder& assets) {
    GalleryLook look;
    std::error_code missing;
    // The error code overload makes a missing folder a plain false instead of an exception. The
    // tile pictures then stay null and only a warning is printed.
    if (const std::filesystem::path tiles = assets.Root() / TilePicturesFolder;
        std::filesystem::is_directory(tiles, missing))
        look.tilePictures = std::make_shared<const engine::DataFolder>(tiles);
    else
        Utilities::PrintWarning(
            "the assets have no tile pictures: gallery tiles draw theirs from their pages");
    for (const CategoryDescriptor* category : AllCategories(shipped)) {
        // Both lists grow together, so index i in each belongs to category i of AllCategories. The
        // imported category comes last: with four shipped ones it has index 4.
        look.backButtons.push_back(Sprite(category->backButton));
        look.categoriesColors.push_back(category->frameColor);
    }
    look.dataFolder = std::move(dataFolder);
    return look;
}

// The fields are filled by position, so the four sprites and four animations must keep the order
// of HudLook. Swapping two of the same type would still compile and show the wrong one.
HudLook HudLookOf(const ShippedAssets& shipped) {
    return {Sprite(shipped.ui.Icon("Undo")),        Sprite(shipped.ui.Icon("Clean")),
            Sprite(shipped.ui.Icon("Done")),        Sprite(shipped.ui.Icon("MagicWand")),
            shipped.Animation("BrushItemSelected"), shipped.Animation("ColorItemSelected"),
            shipped.Animation("DoneButtonShown"),   shipped.Animation("DoneButtonPressed")};
}

LoaderLayout LoaderLook(ShapeSprites& shapes) {
    LoaderLayout layout;
    layout.spinner = shapes.Circle(static_cast<int>(LoaderSpinnerSize), LoaderSpinnerSize * 0.18f);
    // A radius of half the height rounds the bar's ends completely.
    layout.bar = shapes.RoundedRect(static_cast<int>(LoaderBarWidth), static_cast<int>(LoaderBarHeight),
                                    LoaderBarHeight / 2);
    return layout;
}

// The confirm button names no size and so keeps the default of its entry, while the cancel button
// asks for 1.3 times DialogButtonSize: 130 for a size of 100.
DialogLayout CleanDialogLayout(const ShippedAssets& shipped) {
    DialogLayout layout;
    layout.name = "CleanDialog";
    layout.picture = Sprite(shipped.ui.Icon("Clean"));
    // Wiping is the bin in a warning colour; keeping the page is the big friendly tick, the one a child
    // who taps whatever looks nicest lands on.
    layout.buttons = {
        {"CleanConfirmButton", Sprite(shipped.ui.Icon("Clean")), AppTheme::WarningFace},
        {"CleanCancelButton", Sprite(shipped.ui.Icon("Done")), AppTheme::DoneFace, DialogButtonSize * 1.3f}};
    return layout;
}

// The toggles' value means muted, not enabled: true silences. Each change goes both to the
// preferences and to the audio controller, so the choice is kept and also heard at once. Both
// toggles are dereferenced unchecked, so the menu must be built before.
void BindMenuToggles(MainMenuController& menu, PlayerPrefsController& prefs, AudioController& audio,
                     const WidgetFactory& widgets) {
    engine::Toggle& music = *menu.shouldMuteMusicToggle.Get();
    Bind(music.onValueChanged, &prefs, [](PlayerPrefsController& p, bool muted) { p.SetMusicStatus(muted); });
    Bind(music.onValueChanged, &audio,
         [](AudioController& a, bool muted) { a.ChangeMusicMuteStatus(muted); });
    widgets.BindPressSound(music.onValueChanged);
    engine::Toggle& effects = *menu.shouldMuteEffectsToggle.Get();
    Bind(effects.onValueChanged, &prefs,
         [](PlayerPrefsController& p, bool muted) { p.SetSoundEffectsStatus(muted); });
    Bind(effects.onValueChanged, &audio,
         [](AudioController& a, bool muted) { a.ChangeEffectsSoundStatus(muted); });
    widgets.BindPressSound(effects.onValueChanged);
}

} // namespace

void BuildAppScene(engine::Scene& scene, const engine::AppOptions& options,
                   const std::filesystem::path& assetsDir) {
    // Without a data folder in the options, the working directory holds the app's data.
    const std::filesystem::path dataDir = options.dataDir.value_or(std::filesystem::current_path());
    auto dataFolder = std::make_shared<const engine::DataFolder>(dataDir);
    // Done before the preference store and the services below exist, so that no write still in
    // progress is taken for a leftover.
    if (const int swept = dataFolder->SweepUnfinishedWrites())
        engine::Log::Info("removed " + std::to_string(swept) + " unfinished file(s) of an earlier run");
    // BuildServicesStart is given the same path further down; the two must go on naming one file.
    scene.GetCrashReporter().SetOutputFile(dataDir / CrashReportFile);
    // One store is shared by the preferences controller and the state dump, so the dump shows the
    // values the app itself works with.
    auto preferences = std::make_shared<engine::PreferenceStore>(*dataFolder);
    const AppSettings settings = AppSettings::Load(AppSettings::Locate(dataDir, options.configDir));
    HttpService& http = HttpService::Install(scene, MakeHttpClient());

    engine::ShaderRegistry shaders;
    PaintingShaders::Register(shaders);
    AssetFolder assets(assetsDir);
    engine::Object* templates = scene.CreateObject("Templates");
    // Switched off before anything is loaded under it, so that templates placed here are not
    // active in the scene.
    templates->SetActive(false);
    ShippedAssets shipped = ShippedAssets::Load(assets, scene, templates, shaders);
    // Needs the brushes that ShippedAssets::Load has just filled in, and must come before the
    // painting world, which is built from them.
    BrushFactory::MakeBrushTemplates(*shipped.brushes, scene, templates);

    ShapeSprites shapes;
    WorldCamera world = BuildWorldCamera(scene, shapes);

    engine::Object* services = scene.CreateObject("Services");
    auto* prefs = services->AddComponent<PlayerPrefsController>(preferences);
    // The option can only turn left-handed mode on; without it, the stored choice is left as it
    // is.
    if (options.leftHanded)
        prefs->SetLeftHanded(true);
    auto* audio = services->AddComponent<AudioController>();
    // Comes before the online start, which takes the analytics by reference.
    OurAnalytics& analytics = BuildOurAnalytics(scene, *services, settings, options, http.Client());
    RemoteConfigController& remoteConfig =
        BuildOnlineStart(scene, {settings, dataFolder, http.Client(), *prefs, analytics, *services});
    audio->playerPrefsController = prefs;
    // The click callback lives on in buttons, so it holds a handle to the audio controller and its
    // own copy of the clip, not a reference to the local `shipped`. Once the controller is gone, a
    // press is silent.
    WidgetFactory widgets(shapes, [audio = engine::Handle<AudioController>(audio), clip = shipped.ui.click] {
        if (AudioController* alive = audio.Get())
            alive->PlayEffectSound(clip);
    });
    const ScreenWidgets screenWidgets = MakeScreenWidgets(widgets, shipped.ui);

    MainMenuController& menu = BuildMainMenu(MakeCanvas(scene, "MenuCanvas", MenuCanvas).GetObject(),
                                             MenuLook(shipped), widgets, shapes);
    GalleryController& gallery = BuildGallery(MakeCanvas(scene, "GalleryCanvas", GalleryCanvas).GetObject(),
                                              GalleryLookOf(shipped, dataFolder, assets), widgets, shapes);
    // Created before the painting world to come first in the tree, but filled after it, because
    // BuildHud needs the brush factory.
    engine::RectTransform& hudCanvas = MakeCanvas(scene, "HudCanvas", HudCanvas);

    // The live brushes are named after their brushes too; the palette's buttons come first in the tree.
    PaintingWorld painting =
        BuildPaintingWorld(scene, {shaders.Find(PaintingShaders::PaintLayerSprite), shipped.brushes,
                                   shipped.ui.strokeEnd, shapes.SparkleStar(SparkleStarPixels)});
    HudParts hud =
        BuildHud(hudCanvas.GetObject(), *painting.brushFactory, HudLookOf(shipped), widgets, shapes);
    DialogController& cleanDialog = BuildDialog(MakeCanvas(scene, "DialogCanvas", DialogCanvas),
                                                screenWidgets, CleanDialogLayout(shipped));
    LoaderController& loader =
        BuildLoader(MakeCanvas(scene, "LoaderCanvas", LoaderCanvas), LoaderLook(shapes));
    TermsLayout termsLayout;
    termsLayout.acceptIcon = Sprite(shipped.ui.Icon("Done"));
    TermsAndConditionController& terms =
        BuildTermsPanel(MakeCanvas(scene, "TermsCanvas", TermsCanvas), screenWidgets, termsLayout, *prefs);

    // Takes the drawings out of `shipped`, so from here on only this shared database may be used
    // for them. The importer, gallery, magic reveal and grown-ups layer all hold the same one, and
    // a page added to it is there for each of them.
    auto drawings = std::make_shared<DrawingsDB>(std::move(shipped.drawings));
    ImportedPagesController& imported =
        BuildImportedPages({MakeCanvas(scene, "ImportCanvas", ImportCanvas), shipped, shapes, menu, drawings,
                            *templates, dataFolder, options.importFiles});
    // The listener may outlast the controller, so it looks it up by handle and ignores the drop
    // when it is gone.
    engine::FileDrops::Of(scene).onFileDropped.AddPersistentListener(
        [pages = engine::Handle<ImportedPagesController>(&imported)](const std::filesystem::path& file) {
            if (ImportedPagesController* alive = pages.Get())
                alive->Import(file);
        });
    // Menu and gallery refer to each other, so neither could get the other while being built; this
    // line and the gallery's mainMenuController close the circle.
    menu.galleryController = &gallery;
    menu.audioController = audio;
    BindMenuToggles(menu, *prefs, *audio, widgets);

    gallery.drawingsDB = drawings;
    gallery.paintController = painting.paint;
    gallery.hUDController = hud.hud;
    gallery.mainMenuController = &menu;
    // The button is dereferenced unchecked: BuildGallery has to have set it.
    Bind(gallery.backButton.Get()->onClick, &gallery, [](GalleryController& g) { g.GoBack(); });

    hud.hud->loaderController = &loader;
    hud.hud->paintController = painting.paint;
    hud.hud->galleryController = &gallery;
    hud.hud->clearDialogController = &cleanDialog;
    Bind(hud.undoButton->onClick, hud.hud, [](HUDController& h) { h.Undo(); });
    Bind(hud.cleanButton->onClick, hud.hud, [](HUDController& h) { h.Clean(); });
    // A function rather than a stored bool, so that a change of the setting shows the next time
    // the layout asks. It answers false when the preferences are gone.
    hud.layout->leftHanded = [prefs = engine::Handle<PlayerPrefsController>(prefs)] {
        const PlayerPrefsController* alive = prefs.Get();
        return alive && alive->IsLeftHanded();
    };

    PaintController& paint = *painting.paint;
    paint.hUDController = static_cast<engine::Component*>(hud.hud);
    paint.backgroundSprite = world.background;
    paint.audioController = audio;
    // The paint controller gets a folder object of its own, on the same directory as the shared
    // one.
    paint.persistentDataFolder.emplace(dataDir);
    BuildMagicReveal(scene, paint, *hud.hud, drawings, assetsDir);
    // Framer and zoom controller need each other's work: the framer is made first and receives the
    // zoom controller a few lines below, once that exists.
    auto* framer = world.background->GetObject().AddComponent<PageFramer>();
    framer->camera = world.camera;
    framer->paintController = painting.paint;
    framer->drawingArea = hud.drawingArea;
    framer->background = world.background;
    // Sits on the paint controller's object, while the framer sits on the background's. The paint
    // controller, the framer and the zoom button must all be given this one instance.
    auto* zoom = paint.GetObject().AddComponent<ZoomController>();
    zoom->paintController = painting.paint;
    zoom->zoomFitButton = hud.zoomFitButton;
    Bind(hud.zoomFitButton->onClick, zoom, [](ZoomController& z) { z.ZoomToFit(); });
    paint.zoomController = zoom;
    framer->zoomController = zoom;

    // The layer makes its own canvases through the callback, choosing name and order itself. The
    // callback refers to the scene, which outlives this call.
    const GrownUpsLayer grownUps =
        BuildGrownUpsLayer({settings, shipped, widgets, screenWidgets, shapes,
                            [&scene](std::string name, int order) -> engine::RectTransform& {
                                return MakeCanvas(scene, std::move(name), order);
                            },
                            *prefs, *audio, terms, hud, *menu.mainPanel.Get(), drawings, dataFolder, paint});

    // Reads crash reports from the path set at the top and gets a separate canvas for its banner.
    BuildServicesStart({settings, *services, analytics, dataDir / CrashReportFile,
                        MakeCanvas(scene, "BannerCanvas", BannerCanvas), widgets,
                        Sprite(shipped.ui.Icon("Back"))});
    // Has to follow both the grown-ups layer and the imported pages, since it takes references to
    // controllers made by them.
    MyPagesCornerController& myPagesCorner = BuildMyPagesCorner(
        {shipped, widgets, screenWidgets, shapes, MakeCanvas(scene, "MyPagesCanvas", MyPagesCanvas),
         MakeCanvas(scene, "MyPagesDialogCanvas", MyPagesDialogCanvas), *grownUps.grownUps.Get(), imported});

    // A kiosk's window closes only for a grown-up: a close asks the gate, and the corner has Quit.
    if (options.kiosk) {
        engine::AppQuit& quit = engine::AppQuit::Of(scene);
        quit.takesCloseRequests = true;
        // Holds a copy of the handle, as the listener runs long after this function. With the
        // corner gone, the request opens nothing.
        quit.onCloseRequested.AddListener([corner = grownUps.grownUps] {
            if (GrownUpsController* alive = corner.Get())
                alive->Open();
        });
    }

    // Last, so that it starts after the main menu has shown itself and hides it again.
    auto* app = scene.CreateObject("App")->AddComponent<AppController>();
    // These fields are set right after the component is added and before the scene runs on, so the
    // controller finds them filled when it starts.
    app->playerPrefsController = prefs;
    app->termsAndConditionController = &terms;
    app->loaderController = &loader;
    app->hUDController = hud.hud;
    app->mainMenuController = &menu;
    app->httpClient = http.Client();
    app->probeUrl = settings.ProbeUrl().value_or("");
    // Joins the remote configuration, made early with the services, to the controller, which could
    // only be made last.
    WireOnlineStart(*app, remoteConfig, settings, loader, grownUps.crossPromo.Get());

    // Every canvas is fitted to the screen before the first frame, so that the first frame's work
    // (the carousel settling on its first category) sees the real sizes.
    engine::UISystem::Get(scene).LayOut();
    // The values are matched by position, so their order must follow the fields of AppStateDump.
    // The hooks go in last because they refer to nearly everything built above.
    AppStateDump::Install(scene, {&terms, &menu, &gallery, hud.hud, painting.paint, painting.brushFactory,
                                  hud.hud->colorsPalette.Get(), &cleanDialog, &loader, preferences});
    ControlsDump::Install(scene, {hud.hud, painting.paint});
    InstallZoomStateDump(scene, *zoom);
    InstallGrownUpsStateDump(scene, grownUps);
    InstallImportedPagesStateDump(scene, imported, myPagesCorner);
}

} // namespace tintwell
