/*
 * Keeps the photo library's next answer in one file-wide optional, which presented() hands to the
 * delegate at once: a map under the original-image key, or a cancel for the camera or an unset
 * pick. The pick is not cleared, so later presentations return it too.
 */
#include "ImagePickerController.h"

const char* const UIImagePickerControllerOriginalImage = "UIImagePickerControllerOriginalImage";

namespace {

std::optional<std::string> s_libraryPick;

}  // namespace

void ImagePickerDelegate::imagePickerControllerDidCancel(ImagePickerController* picker)
{
    picker->dismissed();
}

void ImagePickerController::setLibraryPick(std::optional<std::string> file)
{
    s_libraryPick = std::move(file);
}

void ImagePickerController::presented()
{
    m_presented = true;
    if (!delegate)
        return;
    if (sourceType == UIImagePickerControllerSourceTypePhotoLibrary && s_libraryPick)
        delegate->imagePickerControllerDidFinishPickingMediaWithInfo(
            this, {{UIImagePickerControllerOriginalImage, *s_libraryPick}});
    else
        delegate->imagePickerControllerDidCancel(this);
}
