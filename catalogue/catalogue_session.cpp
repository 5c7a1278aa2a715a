/*
 * Keeps one connection with two queries and fills the record lists through the free functions of
 * the same names. Fan-deck loads empty their list first, whereas paint kinds and shades are
 * appended, so the caller clears those before a fresh load. A shade load that lets handlers run
 * compares a count of emptyings to see whether its list is still its own. The layer binding stores
 * an index with the serial of its layer list, and BoundLayer checks both against the project.
 */
#include "catalogue/catalogue_session.h"

#include "catalogue/colour_sort.h"
#include "catalogue/name_search.h"
#include "catalogue/shade_handover.h"

TCatalogue::TCatalogue(std::shared_ptr<const TFbClient> Client, const std::string& UserName,
                       const std::string& Password, std::string ProgramFolder)
    : ProgramFolder(std::move(ProgramFolder))
{
    // The database comes first because both queries are built on it; the transaction pointer is
    // borrowed from it, not owned.
    IBDatabase1 = std::make_unique<TIBDatabase>(std::move(Client));
    IBDatabase1->Params.UserName = UserName;
    IBDatabase1->Params.Password = Password;
    IBTransaction1 = &IBDatabase1->DefaultTransaction();
    IBQuery1 = std::make_unique<TIBQuery>(*IBDatabase1);
    IBQuerySearch = std::make_unique<TIBQuery>(*IBDatabase1);
}

TCatalogue::~TCatalogue()
{
    IBQuerySearch.reset();
    IBQuery1.reset();
    IBDatabase1.reset();
}

bool TCatalogue::ConnectUsable()
{
    IBDatabase1->DatabaseName = ProgramFolder + "/kvelo.dat";
    IBDatabase1->Open();
    return CatalogueVersionIsUsable(*IBQuery1);
}

void TCatalogue::Disconnect()
{
    IBQuery1.reset();
    IBDatabase1.reset();  // disconnects
}

void TCatalogue::LoadVejire(const std::function<void(const TVejir&)>& Shown)
{
    Vejire.clear();
    ::ReadVejire(*IBQuery1, Filter, [&](TVejir&& vejir) {
        // Shown runs before the move, which may leave the record's texts empty. At that moment
        // Vejire.size() is the index the record is about to get.
        Shown(vejir);
        Vejire.push_back(std::move(vejir));
    });
}

void TCatalogue::LoadAllVejire(const std::function<void(const TVejir&)>& Shown)
{
    Vejire.clear();
    ::ReadAllVejire(*IBQuery1, [&](TVejir&& vejir) {
        Shown(vejir);
        Vejire.push_back(std::move(vejir));
    });
}

std::string TCatalogue::VejirName(std::int32_t VejirId) { return FindVejirName(*IBQuery1, VejirId); }

std::vector<std::int32_t> TCatalogue::VejirIds(const TVejir& Vejir) { return FindVejirIds(*IBQuery1, Vejir); }

void TCatalogue::ReadFirmy(const std::vector<std::int32_t>& VejirIds, const std::function<void(const TFirma&)>& Shown)
{
    ::ReadFirmy(*IBQuery1, VejirIds, [&](TFirma&& firma) {
        Shown(firma);
        Firmy.push_back(std::move(firma));
    });
}

void TCatalogue::ClearFirmy() { Firmy.clear(); }

std::int32_t TCatalogue::VejirIdOffering(const TVejir& Vejir, std::int32_t FirmaId)
{
    // The ids are read to the end into a vector first, because the next call puts a new statement
    // on the same IBQuery1.
    const std::vector<std::int32_t> ids = VejirIds(Vejir);
    return FirstVejirIdOffering(*IBQuery1, FirmaId, ids);
}

void TCatalogue::OpenOdstiny(std::int32_t VejirId, std::int32_t FirmaId, TOdstinySort Sort)
{
    ::OpenOdstiny(*IBQuery1, VejirId, FirmaId, Sort);
}

void TCatalogue::OpenNameSearch(const std::string& Utf8Text)
{
    IBQuerySearch->ClearSQL();
    ::OpenNameSearch(*IBQuerySearch, Utf8Text);
}

TReadEnd TCatalogue::ReadOdstiny(TIBQuery& Query, const std::function<void(const TOdstin&)>& Shown,
                                 const std::function<void()>& Pump)
{
    // A count is compared because the list's size proves nothing: a newer load may have refilled
    // it. If the load starts at 4 and ClearOdstiny makes it 5, reading stops after that Pump.
    const std::uint64_t list = odstinyCleared_;
    return ReadOdstinyRows(
        Query,
        [&](TOdstin&& odstin) {
            Shown(odstin);
            Odstiny.push_back(std::move(odstin));
        },
        Pump, [this, list] { return odstinyCleared_ == list; });
}

void TCatalogue::ReadSimilarShades(const TColourBounds& Bounds, const std::function<void(const TOdstin&)>& Shown)
{
    ::ReadSimilarShades(*IBQuery1, Bounds, [&](TOdstin&& odstin) {
        Shown(odstin);
        Odstiny.push_back(std::move(odstin));
    });
}

// Records change places, so an index taken before the sort may name another shade afterwards.
void TCatalogue::SortOdstinyByColour() { Odstiny = ColourSorted(Odstiny); }

void TCatalogue::ClearOdstiny()
{
    Odstiny.clear();
    // Moves on even when the list was already empty, so a load that has added nothing yet is
    // stopped too.
    ++odstinyCleared_;
}

std::uint64_t TCatalogue::BindLayer(std::int32_t Index, std::uint64_t LayerListSerial)
{
    LayerIndex = Index;
    bound_ = true;
    boundSerial_ = LayerListSerial;
    // The first binding returns 1, and binding the same layer again also supersedes the older
    // showing.
    return ++showCalls_;
}

int TCatalogue::BoundLayer(const TProject& Project) const
{
    if (!bound_) return -1;
    // The range check alone is not enough: after a removal, index 2 may still be in range but mean
    // a different layer.
    if (Project.LayerListSerial != boundSerial_) return -1;
    if (LayerIndex < 0 || static_cast<std::size_t>(LayerIndex) >= Project.Layers.size()) return -1;
    return LayerIndex;
}
