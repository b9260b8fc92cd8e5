// The platform's image picker, as a stand-in. There is no camera. The photo library hands back
// the file a test named when it is presented, or nothing, as when the player cancels.
#pragma once

#include <map>
#include <optional>
#include <string>

extern const char* const UIImagePickerControllerOriginalImage;

enum UIImagePickerControllerSourceType {
    UIImagePickerControllerSourceTypePhotoLibrary = 0,
    UIImagePickerControllerSourceTypeCamera = 1,
};

class ImagePickerController;

// What the picker tells its delegate; info maps keys such as
// UIImagePickerControllerOriginalImage to picture files.
class ImagePickerDelegate {
public:
    virtual ~ImagePickerDelegate() = default;
    virtual void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController* picker,
                                                                    const std::map<std::string, std::string>& info) = 0;
    // By default the picker goes away and nothing is picked.
    virtual void imagePickerControllerDidCancel(ImagePickerController* picker);
};

class ImagePickerController {
public:
    static bool isSourceTypeAvailable(int sourceType) { return sourceType == UIImagePickerControllerSourceTypePhotoLibrary; }
    // What the photo library hands back at the next presentation: a picture file, or nothing.
    static void setLibraryPick(std::optional<std::string> file);

    int sourceType = UIImagePickerControllerSourceTypePhotoLibrary;
    int videoQuality = 0;
    bool allowsEditing = false;
    int modalTransitionStyle = 0;
    ImagePickerDelegate* delegate = nullptr;  // not owned

    // On screen: the library answers the delegate at once (the picture, or a cancel).
    void presented();
    bool isPresented() const { return m_presented; }
    void dismissed() { m_presented = false; }

private:
    bool m_presented = false;
};
