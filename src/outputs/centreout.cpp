/*
 * Binds four slider and edit pairs to AllData::centre_vol under group 6 and leaves storing,
 * sending and reloading to OutputPage. Mapped signals arrive as row numbers, and a number without
 * a row is ignored.
 */
#include "outputs/centreout.h"
#include "ui_centreout.h"

#include "data/alldata.h"

namespace {

constexpr int kGroup = 6;

} // namespace

CentreOut::CentreOut(QWidget *parent)
    : OutputPage(parent)
    , ui(new Ui::CentreOut)
{
    ui->setupUi(this);
    setMappedVolumeRows(levelRows({ui->Slider_0, ui->Slider_1, ui->Slider_2, ui->Slider_3},
                                  {ui->lineEdit_0, ui->lineEdit_1, ui->lineEdit_2, ui->lineEdit_3},
                                  AllData::centre_vol, kGroup));
}

CentreOut::~CentreOut()
{
    delete ui;
}

// setMappedVolumeRows connects this slot by its text name, so name and signature must stay.
void CentreOut::Slider_slot(int num)
{
    if (const VolumeRow *row = volumeRow(num))
        volumeSliderMoved(*row);
}

void CentreOut::Edit_slot(int num)
{
    if (const VolumeRow *row = volumeRow(num))
        volumeEditFinished(*row);
}

void CentreOut::retranslate()
{
    retranslateVolumeLabels(ui->label_6, ui->label_5, ui->label_8, ui->label_9);
}

