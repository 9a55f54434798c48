#include "outputs/centreout.h"
#include "ui_centreout.h"

#include "data/alldata.h"

#include <QScopedValueRollback>
#include <QSignalMapper>

namespace {

constexpr int kGroup = 6;

} // namespace

CentreOut::CentreOut(QWidget *parent)
    : OutputPage(parent)
    , ui(new Ui::CentreOut)
{
    ui->setupUi(this);
    sliderMapper = new QSignalMapper(this);
    editMapper = new QSignalMapper(this);
    rows = {{ui->Slider_0, ui->lineEdit_0, &AllData::centre_vol[0], kGroup, 7},
            {ui->Slider_1, ui->lineEdit_1, &AllData::centre_vol[1], kGroup, 4},
            {ui->Slider_2, ui->lineEdit_2, &AllData::centre_vol[2], kGroup, 5},
            {ui->Slider_3, ui->lineEdit_3, &AllData::centre_vol[3], kGroup, 6}};
    wireVolumeRows(rows, sliderMapper, editMapper);
    connect(sliderMapper, SIGNAL(mapped(int)), this, SLOT(Slider_slot(int)));
    connect(editMapper, SIGNAL(mapped(int)), this, SLOT(Edit_slot(int)));
}

CentreOut::~CentreOut()
{
    delete ui;
}

QSlider *CentreOut::sliderAt(int index) const
{
    return index >= 0 && index < rows.size() ? rows[index].slider : nullptr;
}

QLineEdit *CentreOut::lineEditAt(int index) const
{
    return index >= 0 && index < rows.size() ? rows[index].edit : nullptr;
}

void CentreOut::Slider_slot(int num)
{
    if (num >= 0 && num < rows.size())
        volumeSliderMoved(rows[num]);
}

void CentreOut::Edit_slot(int num)
{
    if (num >= 0 && num < rows.size())
        volumeEditFinished(rows[num]);
}

void CentreOut::InitShowData()
{
    QScopedValueRollback<bool> loading(loading_, true);
    for (const VolumeRow &row : qAsConst(rows))
        reloadVolume(row);
}

void CentreOut::retranslate()
{
    retranslateVolumeLabels(ui->label_6, ui->label_5, ui->label_8, ui->label_9);
}

void CentreOut::setEnable()
{
}
