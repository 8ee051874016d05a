#include "topics/drill/drill_assessor.h"

TDrillAssessor::TDrillAssessor(QObject *parent)
    : QObject(parent)
{
}

TDrillAssessor::~TDrillAssessor() = default;
