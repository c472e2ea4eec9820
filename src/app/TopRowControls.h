#pragma once

#include "bank/Category.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace lunvexa {

class NumberBox;
class ProgressLabel;

// The controls above the tab pages.
struct TopRow
{
    QPushButton* importButton = nullptr;
    // In the order of `categories`; the first is selected when the window opens.
    std::array<QRadioButton*, categories.size()> categoryButtons {};
    QPushButton* openButton = nullptr; // opens the bank file
    QPushButton* captureButton = nullptr;
    QPushButton* saveButton = nullptr;
    QComboBox* drawOrder = nullptr; // its items are `drawOrders`, in their order
    ProgressLabel* progress = nullptr;
    NumberBox* numberBox = nullptr; // lies over the room in the progress label
    QLabel* score = nullptr; // the counts of right and wrong answers
    QLabel* status = nullptr; // the status line
};

// Parked out of sight until a newer version is published.
struct DownloadPanel
{
    QFrame* panel = nullptr;
    QPushButton* downloadButton = nullptr;
};

TopRow placeTopRow(QWidget* window);
DownloadPanel placeDownloadPanel(QWidget* window);

} // namespace lunvexa
