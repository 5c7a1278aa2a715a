#pragma once
// The project list: exteriors of the folder "domy" on the left, interiors of "interier" on the
// right, each row with a thumbnail, the project's name and the picture's size. The open command
// fills it, shows it modally and reads the chosen picture's path from it afterwards; the two
// import buttons and the pop-up menu's delete act from inside it.
#include <QDialog>
#include <QHash>
#include <QImage>
#include <string>

#include "forms/ui_open_list.h"
#include "model/project_files.h"
#include "platform/qt/file_list.h"

class QAction;
class QMenu;
class QPainter;
class TPaintBox;

class TOpenList : public QDialog, public Ui::TOpenList {
    Q_OBJECT
public:
    explicit TOpenList(QWidget* parent = nullptr);

    // The creation handler; nothing to do before the first open.
    void FormCreate() {}

    // Reads both folders anew into the lists; nothing is chosen or selected afterwards.
    void FillProjectLists();
    // Shows the window modally until a choice, an import or its close box ends it.
    int ShowModal();

    // The full path of the chosen picture; empty while nothing has been chosen.
    std::string SelectedProject;

    // The hidden file lists that read the two folders.
    TFileListBox FileListBox1;
    TFileListBox FileListBox2;

    // The pop-up menu of both lists.
    QMenu* PopupMenu1 = nullptr;
    QAction* Vybratprojekt1 = nullptr;
    QAction* Smazatprojekt1 = nullptr;

    // Handlers, public so that tests call them as the user would.
    void ListBox1DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);
    void ListBox2DrawItem(QPainter& painter, int index, const QRect& rect, bool selected);
    void ListBox1Click();
    void ListBox2Click();
    void ListBox1DblClick();
    void ListBox2DblClick();
    void Vybratprojekt1Click();
    void Smazatprojekt1Click();
    void VintorImage1Click();  // "Import exteriéru ..."
    void VintorImage2Click();  // "Import interiéru ..."
    void FormResize();
    int PaintBox2Paint(TPaintBox* sender, QPainter& painter);
    int PaintBox3Paint(TPaintBox* sender, QPainter& painter);

    // What a row shows of its picture, read once per fill of the lists (a file that cannot be
    // read is not tried again on every repaint).
    struct TThumbnail {
        bool Readable = false;
        int Width = 0;
        int Height = 0;
        QImage Picture;  // already at the thumbnail's size
    };
    const TThumbnail& ThumbnailOf(TProjectFolder Folder, const QString& FileName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ConnectHandlers();
    void DrawProjectRow(TProjectFolder Folder, const TFileListBox& files, QPainter& painter, int index,
                        const QRect& rect, bool selected);
    void ChooseFrom(TProjectFolder Folder, TListBox* list);
    void FollowBottomEdge();

    QHash<QString, TThumbnail> thumbnails_;  // by folder and file name
    QSize createdSize_;
};
