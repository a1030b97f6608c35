#pragma once
// SSFrame: a 3D frame, a panel that groups controls under a caption written
// into its etched border at the top left. Like the other panels it may carry
// a background picture, stretched over the frame; placed in twips.

#include "widgets/TwipsControls.h"

class SSFrame : public SSPanel {
    Q_OBJECT
public:
    explicit SSFrame(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    // A frame's picture may let what lies under it show: it never hides it.
    void backColorChanged() override {}
};
