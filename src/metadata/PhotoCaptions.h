#pragma once
// Caption texts made from what the camera recorded. They are caption kinds beside the
// five of the menu "一覧見出し" (file name ... display number) and are kept on captions and
// in sheet files by these numbers. A photo that records nothing for a kind gets an empty
// caption, as a missing file date does.
#include <QString>

#include "common/picture/PhotoMetadata.h"

namespace av::metadata {

inline constexpr int kTakenCaption = 7;     // 撮影日時
inline constexpr int kCameraCaption = 8;    // カメラ・レンズ
inline constexpr int kExposureCaption = 9;  // 撮影情報
inline constexpr int kPlaceCaption = 10;    // 撮影地
inline constexpr int kTitleCaption = 11;    // タイトル・説明
inline constexpr int kFirstPhotoCaption = kTakenCaption;
inline constexpr int kLastPhotoCaption = kTitleCaption;

inline bool isPhotoCaptionKind(int kind) { return kind >= kFirstPhotoCaption && kind <= kLastPhotoCaption; }

// The text of caption `kind` (one of the five above; any other kind gives "").
QString photoCaptionText(int kind, const picture::PhotoMetadata& m);

// "2024/03/05 9:07:03" as the camera's clock showed it (the file date's form).
QString takenText(const picture::PhotoMetadata& m);
// "Canon EOS R6 / RF24-105mm F4 L IS USM": the maker left out when the model repeats it.
QString cameraText(const picture::PhotoMetadata& m);
// "1/250秒 F5.6 ISO200 35mm": the values the photo records, in that order.
QString exposureText(const picture::PhotoMetadata& m);
// "北緯35.68124° 東経139.76712°".
QString placeText(const picture::PhotoMetadata& m);
// "title / description", either alone when the other is missing or the same.
QString titleText(const picture::PhotoMetadata& m);

}  // namespace av::metadata
